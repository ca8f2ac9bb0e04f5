#pragma once

#include "economy/ShopItem.h"

namespace beatclimb {

// A character style in the shop. Selecting it only stores the choice: the
// character is dressed from the profile when a run starts.
class CharacterData : public ShopItem {
 public:
  bool defaultChar = false;  // scene data

  // Selects the style: References and the profile.
  void switchCharacter();

  bool isDefault() const override { return defaultChar; }
  int selection() const override;
  void select() override { switchCharacter(); }
  ShopItemKind kind() const override { return ShopItemKind::CharacterStyle; }
};

}  // namespace beatclimb
