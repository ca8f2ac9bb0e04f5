#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class LevelMenuHandler;

// Esc pauses the run and resumes it, as the pause button and the pause
// panel's "Resume" do. It does nothing while the character lies dead or the
// end screen shows: those menus have choices of their own, and resuming
// there would start the hazard and the music behind them. On the tutorial
// it closes the tutorial, like its button.
class PauseKey : public platform::Behaviour {
 public:
  platform::Handle<LevelMenuHandler> handler;

 protected:
  void update() override;
};

}  // namespace beatclimb
