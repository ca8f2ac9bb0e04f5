#pragma once

#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// The currency-exchange panel of the main menu: notes to gems at 10 gems a
// note. The behaviour sits on the panel's parent; the panel is its first
// child. It registers itself as References::exchangeMenu when created (the
// newest menu replaces any earlier one), so that a wallet shortage anywhere
// can open it.
class ExchangeMenu : public platform::Behaviour {
 public:
  static constexpr int kGemsPerNote = 10;

  // Notes for ten times as many gems, in one profile write; nothing changes
  // when there are too few notes.
  void ConvertToGems(int notes);
  void OpenMenu();
  void CloseMenu();

 protected:
  void awake() override;
};

}  // namespace beatclimb
