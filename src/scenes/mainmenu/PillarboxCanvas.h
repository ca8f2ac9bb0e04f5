#pragma once

#include "platform/runtime/Behaviour.h"

namespace beatclimb::mainmenu {

// Keeps the whole 1080 x 1920 reference frame of its canvas on the screen,
// whatever the window's shape: a tall window fits the frame's width, a wide
// one its height (the frame then stands in the middle, pillarboxed, with the
// background filling the sides). Recomputed every frame, so a resize or a
// switch to full screen keeps the layout.
class PillarboxCanvas : public platform::Behaviour {
 public:
  // The frame's shape, width over height.
  static float match(float screenWidth, float screenHeight);

 protected:
  void awake() override { fit(); }
  void update() override { fit(); }

 private:
  void fit();
};

}  // namespace beatclimb::mainmenu
