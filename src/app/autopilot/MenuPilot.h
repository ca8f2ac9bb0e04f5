#pragma once

namespace platform {
class InputSystem;
}

namespace beatclimb {
class LevelMenuHandler;
}

namespace beatclimb::autopilot {

class PointerHand;

// The autopilot at the run's screens: it closes the tutorial, answers the
// revive menu (30 notes when the wallet has them and the run has not been
// revived yet, else "No thanks"), and leaves the end screen alone, where the
// run is over. It clicks the buttons where they are drawn, through the
// pointer, a while after a screen appears, as a player would.
class MenuPilot {
 public:
  enum class Screen { Run, Dying, Tutorial, Revive, Paused, EndScreen };

  // Which screen is up; clicks for it when it is the pilot's turn.
  Screen act(LevelMenuHandler& menu, PointerHand& hand, platform::InputSystem& input);

 private:
  Screen screen_ = Screen::Run;
  int frames_ = 0;  // frames the current screen has been up
  bool answered_ = false;
};

}  // namespace beatclimb::autopilot
