#pragma once

#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// The currency-exchange panel of the main menu: notes to gems at 10 gems a
// note. The behaviour sits on the panel's parent; the panel is its first
// child. It registers itself as References::exchangeMenu when created,
// unless a live one is registered already, so that a wallet shortage
// anywhere can open it.
class ExchangeMenu : public platform::Behaviour {
 public:
  static constexpr int kGemsPerNote = 10;

  // Takes the notes through the wallet and, only if that succeeded, adds the gems.
  void ConvertToGems(int notes);
  void OpenMenu();
  void CloseMenu();

 protected:
  void awake() override;
};

}  // namespace beatclimb
