#include "economy/ShopItem.h"

#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

void moveToCentre(platform::Text* label) {
  if (!label) return;
  if (auto* rect = label->gameObject().getComponent<platform::RectTransform>()) rect->setAnchoredPosition({0, 0});
}

void showIcon(platform::UiImage* icon, bool shown) {
  if (icon) icon->gameObject().setActive(shown);
}

}  // namespace

void ShopItem::onEnable() {
  // Every player owns the default item, whatever the profile says.
  if (isDefault()) alreadyBought = true;
  prepare();
  enabled_ = true;
}

void ShopItem::fixedUpdate() {
  if (!enabled_) return;
  const int wanted = id == selection() ? kSelectedState : kSelectableState;
  if (buttonState != wanted) SetButtonState(wanted);
}

void ShopItem::SetButtonState(int state) {
  platform::Button* button = buyButton.get();
  platform::Text* label = buyButtonText.get();
  platform::UiImage* icon = img.get();
  if (state == kSelectableState) {
    if (button) button->setInteractable(true);
    if (alreadyBought) {
      if (label) label->setText(kSelectLabel);
      showIcon(icon, false);
      moveToCentre(label);
    } else {
      if (icon) {
        icon->setSprite(costsNotes ? Note : Gem);
        icon->setColor(costsNotes ? col : platform::Color::white());
      }
      if (label) label->setText(std::to_string(price));
    }
  } else if (state == kSelectedState) {
    if (button) button->setInteractable(false);
    if (label) label->setText(kSelectedLabel);
    moveToCentre(label);
    showIcon(icon, false);
  }
  buttonState = state;
}

void ShopItem::ActOnClick() {
  if (alreadyBought) {
    SetButtonState(kSelectedState);
    select();
    return;
  }
  if (!Purchase()) return;
  alreadyBought = true;
  SetButtonState(kSelectableState);
}

bool ShopItem::Purchase() {
  const auto profile = FileHandler::LoadUserData();
  const int balance = !profile ? -1 : costsNotes ? profile->noteGems : profile->gems;
  if (balance < price) {
    // A shortage (or no profile to pay from) is the wallet's to tell: its
    // call refuses it, with the wallet's own popup and the exchange menu.
    return costsNotes ? Transactor::SubstractFromNotes(price) : Transactor::SubstractFromGems(price);
  }
  if (!FileHandler::savePurchase(kind(), id, costsNotes, price)) {
    // A full or read-only disk: the player must not take the silence for a
    // purchase, nor think the gems are gone.
    if (PopupMessenger* messenger = References::messenger.get()) {
      messenger->ShowMessage(kNotSavedText, Transactor::kShortageColor);
    }
    return false;
  }
  Transactor::onBalanceChanged.invoke();
  if (PopupMessenger* messenger = References::messenger.get()) {
    messenger->ShowMessage("Successful transaction!", Transactor::kSuccessColor);
  }
  return true;
}

}  // namespace beatclimb
