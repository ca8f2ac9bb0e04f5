#pragma once

#include <cstdint>

#include "platform/runtime/Vector2.h"

namespace platform {

// Presses, moves and releases of every pointer (the mouse's primary button
// and each finger) in the order they happened this frame. The UI routes
// clicks and drags from this list rather than from the frame's summary, so a
// press and release that fall into one frame still make a click.
struct PointerEvent {
  static constexpr std::int64_t kMouse = -1;  // pointer id of the mouse; fingers use their id

  enum class Kind { Press, Move, Release, Cancel };

  Kind kind = Kind::Move;
  std::int64_t pointerId = kMouse;
  Vector2 position;  // screen pixels, origin bottom-left
};

}  // namespace platform
