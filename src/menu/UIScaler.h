#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector3.h"

namespace platform {
class Camera;
}

namespace beatclimb {

// Stands the left and right walls just outside the screen's side edges,
// whatever the screen's width, with the objects on each wall kept at their
// distance from it (measured inward). The margin outside the screen is
// wider on a phone, where the thumb covers the edge, than on the desktop.
//
// The walls are placed when the behaviour first runs and again whenever the
// screen changes size (a desktop window is resized or goes full screen):
// the layout is recomputed for the new width rather than pillarboxed, so a
// wide window shows the menu over its whole width with the walls at its edges.
class UIScaler : public platform::Behaviour {
 public:
  static constexpr float kPhoneMargin = 100;   // screen pixels outside each side edge
  static constexpr float kDesktopMargin = 40;

  platform::ObjectRef wall_left;
  platform::ObjectRef wall_right;
  std::vector<platform::ObjectRef> wall_left_obstacles;
  std::vector<platform::ObjectRef> wall_right_obstacles;

  static float screenMargin(bool desktopFamily) { return desktopFamily ? kDesktopMargin : kPhoneMargin; }
  // The world x of a wall margin pixels outside the left (or right) edge.
  static float wallX(const platform::Camera& camera, bool right, float margin);

  // The main camera's conversions (the point unchanged without a camera).
  static platform::Vector3 getWorldPoint(platform::Vector3 screenPoint);
  static platform::Vector3 getScreenPoint(platform::Vector3 worldPoint);

 protected:
  void start() override;
  void update() override;

 private:
  void place(const platform::Camera& camera);

  std::vector<float> leftDistance_;   // per left-wall object, world units from the wall
  std::vector<float> rightDistance_;
  bool measured_ = false;
  int placedWidth_ = 0;  // screen pixels the walls were placed for
  int placedHeight_ = 0;
};

}  // namespace beatclimb
