#include "economy/ExchangeMenu.h"

namespace beatclimb {

void ExchangeMenu::ConvertToGems(int /*notes*/) {
  // not built yet
}

void ExchangeMenu::OpenMenu() {
  // not built yet
}

void ExchangeMenu::CloseMenu() {
  // not built yet
}

void ExchangeMenu::awake() {
  // not built yet
}

}  // namespace beatclimb
