#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {
class VisualizerGroup;
}

namespace beatclimb::mainmenu {

// Keeps a row of bars as wide as the screen, so that a wide window (or full
// screen) has bars from edge to edge as a portrait one does.
class ScreenWideRow : public platform::Behaviour {
 public:
  static constexpr float kMinLength = 7;  // world units: the portrait layout's row
  platform::Handle<VisualizerGroup> row;

 protected:
  void update() override;
};

}  // namespace beatclimb::mainmenu
