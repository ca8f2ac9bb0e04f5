#include "economy/ExchangeMenu.h"

#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

void ExchangeMenu::awake() {
  // The newest menu always takes the place: it is the one of the scene now
  // being built, and the wallet must open a panel the player can see.
  References::exchangeMenu = this;
}

void ExchangeMenu::OpenMenu() {
  if (gameObject().childCount() > 0) gameObject().child(0).setActive(true);
}

void ExchangeMenu::CloseMenu() {
  if (gameObject().childCount() > 0) gameObject().child(0).setActive(false);
}

void ExchangeMenu::ConvertToGems(int notes) {
  // On a shortage the wallet says so and keeps this panel open.
  Transactor::exchangeNotesForGems(notes, notes * kGemsPerNote);
}

}  // namespace beatclimb
