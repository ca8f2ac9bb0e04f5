#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "storage/ShopItemKind.h"

namespace beatclimb {

// What a theme item and a character style item of the shop have in common:
// a buy button that buys the item once, with gems or notes, and then selects
// it. The look of the button follows the selection on every fixed step:
// "selected" (not clickable) for the current selection, "select" for an
// owned item, the price with the currency's icon for one not owned yet.
//
// Buying is one profile write (FileHandler::savePurchase): the price and the
// unlock go together, so no failure between them can take the gems without
// giving the item. A shortage is the wallet's: its red popup, and the
// exchange menu opened so that notes can become gems.
class ShopItem : public platform::Behaviour {
 public:
  static constexpr const char* kSelectLabel = "select";
  static constexpr const char* kSelectedLabel = "selected";
  static constexpr const char* kNotSavedText = "The purchase could not be saved. Nothing was taken.";
  static constexpr platform::Color kNoteTint{0.32941f, 0, 1, 1};  // the note icon on a price in notes
  static constexpr int kSelectedState = 0;
  static constexpr int kSelectableState = 1;

  // Scene data.
  bool costsNotes = false;
  int price = 0;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::Text> buyButtonText;
  platform::Handle<platform::UiImage> img;  // the price icon on the button
  platform::Sprite Note;
  platform::Sprite Gem;

  // Set by the main menu when it starts, and by a purchase.
  int id = 0;
  bool alreadyBought = false;

  // The buy button's click: select an owned item, else buy it (which does
  // not select it: the next click does).
  void ActOnClick();
  // Pays the price and unlocks the item in one profile write; false on a
  // shortage or when the profile could not be written (a red popup says so).
  bool Purchase();
  // 0: the selected look; 1: "select" when owned, else the price.
  void SetButtonState(int state);
  int buttonStateNow() const { return buttonState; }

  // Whether the profile marks this item as every player's.
  virtual bool isDefault() const = 0;
  // The item of this kind selected now (References).
  virtual int selection() const = 0;
  // Makes this item the selection: stored in the profile and, for a theme,
  // shown at once.
  virtual void select() = 0;
  virtual ShopItemKind kind() const = 0;

 protected:
  void onEnable() override;
  void fixedUpdate() override;
  // What an item of one kind prepares each time it is enabled.
  virtual void prepare() {}

 private:
  int buttonState = -1;
  bool enabled_ = false;  // enabled once at least: the look follows the selection from then on
  platform::Color col = kNoteTint;
};

}  // namespace beatclimb
