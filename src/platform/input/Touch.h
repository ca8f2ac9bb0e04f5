#pragma once

#include <cstdint>

#include "platform/runtime/Vector2.h"

namespace platform {

// Where a touch is in its life during the current frame. A touch is Began in
// the frame its finger came down, Moved or Stationary while it stays, and
// Ended or Cancelled in its last frame; the frame after that it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, as seen in the current frame. Positions are
// screen pixels with the origin at the bottom-left corner (the camera's
// screen points).
struct Touch {
  std::int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
};

}  // namespace platform
