#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class VisualizerGroup;

// Wraps the parallax bar groups on its object and below it around the
// screen, so that an endless climb always shows bars: a group whose row,
// three lengths above (below) it, leaves the top (bottom) of the screen moves
// its parallax start `distance` down (up). The group is re-placed in the
// same step, so it never shows for a frame at the place it wrapped from.
class SeamlessInfinity : public platform::Behaviour {
 public:
  float distance = 0;  // scene data: world units a wrapped group moves

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  std::vector<platform::Handle<VisualizerGroup>> groups_;  // collected once, at start
};

}  // namespace beatclimb
