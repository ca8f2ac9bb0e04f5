#pragma once

#include <optional>
#include <vector>

#include "platform/render/ScreenRect.h"
#include "platform/runtime/Vector2.h"

namespace platform {
class Camera;
class InputSystem;
}  // namespace platform

namespace beatclimb::autopilot {

// The autopilot's hand on the mouse: the only way it acts on the game. It
// injects the presses, moves and releases a player makes, at world points
// turned into screen points through the camera (or at screen points, for
// the buttons of a menu), and keeps clear of the buttons of the run's
// display while it aims, as a player's pointer would.
//
// Only the direction from the character to the point matters to an aim, so
// the point is slid along that direction until it lies on the screen and
// off every button.
class PointerHand {
 public:
  // Call first in every frame: finishes a click begun last frame.
  void beforeFrame(platform::InputSystem& input);

  // Buttons the aim keeps off this frame (screen rectangles).
  void setAvoided(std::vector<platform::ScreenRect> rects) { avoided_ = std::move(rects); }

  // Press and release in one frame, aimed from `from` along `direction`
  // (world units): the controller takes the press's point as its aim and
  // jumps on the release. False when no point of the ray can be used.
  bool tap(platform::InputSystem& input, const platform::Camera& camera, platform::Vector2 from,
           platform::Vector2 direction);
  // Holds the button down at a world point (pressing first if it is up),
  // moving it there while held.
  void hold(platform::InputSystem& input, const platform::Camera& camera, platform::Vector2 world);
  // Whether tap can aim that way now.
  bool canAim(const platform::Camera& camera, platform::Vector2 from, platform::Vector2 direction) const;
  void release(platform::InputSystem& input);
  bool held() const { return held_; }

  // A click on a screen point: pressed now, released next frame, as the UI
  // sees a click.
  void click(platform::InputSystem& input, platform::Vector2 screen);
  bool clicking() const { return pendingRelease_.has_value(); }

 private:
  std::optional<platform::Vector2> usable(const platform::Camera& camera, platform::Vector2 world) const;

  std::vector<platform::ScreenRect> avoided_;
  bool held_ = false;
  platform::Vector2 at_;  // screen point of the last event
  std::optional<platform::Vector2> pendingRelease_;
};

}  // namespace beatclimb::autopilot
