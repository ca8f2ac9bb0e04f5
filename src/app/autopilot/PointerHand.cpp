/*
 * Turns aims and menu clicks into injected mouse events. The button's state is shared: held_ says
 * whether it is down and at_ where the last event went, so a later release lands at that same
 * point. A tap is finished within one call, while a click leaves its release in pendingRelease_
 * for beforeFrame to send on the next frame.
 */
#include "app/autopilot/PointerHand.h"

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace beatclimb::autopilot {
namespace {

using platform::MouseAction;
using platform::Vector2;

// Distances along an aim, world units, tried from the farthest: the farther
// the point, the less a pixel's rounding turns the aim.
constexpr float kAimDistances[] = {6, 5, 4, 3.2f, 2.5f, 2, 1.5f, 1};
constexpr float kScreenMargin = 4;  // pixels kept from the window's edges

}  // namespace

void PointerHand::beforeFrame(platform::InputSystem& input) {
  if (!pendingRelease_) return;
  input.injectMouse(MouseAction::Release, *pendingRelease_);
  at_ = *pendingRelease_;
  pendingRelease_.reset();
  held_ = false;
}

std::optional<Vector2> PointerHand::usable(const platform::Camera& camera, Vector2 world) const {
  const platform::Vector3 s = camera.worldToScreenPoint({world.x, world.y, 0});
  const auto width = static_cast<float>(camera.pixelWidth());
  const auto height = static_cast<float>(camera.pixelHeight());
  if (s.x < kScreenMargin || s.y < kScreenMargin || s.x > width - kScreenMargin || s.y > height - kScreenMargin)
    return std::nullopt;
  // Even a point well inside the window is refused when it lies on an avoided rectangle.
  for (const platform::ScreenRect& r : avoided_)
    if (r.contains(s.x, s.y)) return std::nullopt;
  return Vector2{s.x, s.y};
}

bool PointerHand::tap(platform::InputSystem& input, const platform::Camera& camera, Vector2 from, Vector2 direction) {
  const float length = direction.length();
  // Written as a negation so that a NaN length is refused along with zero, before the division
  // below.
  if (!(length > 0)) return false;
  const Vector2 unit = direction * (1 / length);
  // With a direction of (3, 4) the unit is (0.6, 0.8), so the first point tried is from + (3.6,
  // 4.8); nearer ones follow until one is usable.
  for (const float d : kAimDistances) {
    const std::optional<Vector2> screen = usable(camera, from + unit * d);
    if (!screen) continue;
    // A button still down from hold is let go first, so the press that follows is a new one.
    if (held_) input.injectMouse(MouseAction::Release, at_);
    input.injectMouse(MouseAction::Press, *screen);
    input.injectMouse(MouseAction::Release, *screen);
    at_ = *screen;
    held_ = false;
    return true;
  }
  return false;
}

bool PointerHand::canAim(const platform::Camera& camera, Vector2 from, Vector2 direction) const {
  const float length = direction.length();
  if (!(length > 0)) return false;
  const Vector2 unit = direction * (1 / length);
  for (const float d : kAimDistances)
    if (usable(camera, from + unit * d)) return true;
  return false;
}

void PointerHand::hold(platform::InputSystem& input, const platform::Camera& camera, Vector2 world) {
  std::optional<Vector2> screen = usable(camera, world);
  if (!screen) {
    // Off the screen: as near as the screen allows, straight below or above.
    const platform::Vector3 s = camera.worldToScreenPoint({world.x, world.y, 0});
    // In a window 600 pixels high, a y of -50 becomes 4 and one of 700 becomes 596.
    const float y = std::fmin(std::fmax(s.y, kScreenMargin), static_cast<float>(camera.pixelHeight()) - kScreenMargin);
    const float x = std::fmin(std::fmax(s.x, kScreenMargin), static_cast<float>(camera.pixelWidth()) - kScreenMargin);
    screen = Vector2{x, y};
  }
  input.injectMouse(held_ ? MouseAction::Move : MouseAction::Press, *screen);
  at_ = *screen;
  held_ = true;
}

void PointerHand::release(platform::InputSystem& input) {
  if (!held_) return;
  input.injectMouse(MouseAction::Release, at_);
  held_ = false;
}

void PointerHand::click(platform::InputSystem& input, Vector2 screen) {
  // A second click is dropped while the first still waits for its release.
  if (pendingRelease_) return;
  if (held_) input.injectMouse(MouseAction::Release, at_);
  input.injectMouse(MouseAction::Press, screen);
  at_ = screen;
  held_ = true;
  pendingRelease_ = screen;
}

}  // namespace beatclimb::autopilot
