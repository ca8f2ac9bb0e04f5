#pragma once

#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace platform {

// Turns an SDL event into our InputEvent, or nothing for events that are not
// input (window, quit, audio...). SDL reports mouse positions in window
// points from the top-left and finger positions as 0..1 fractions of the
// window; both become screen pixels from the bottom-left, using the window's
// renderer output size when it has a renderer (high-DPI screens have more
// pixels than points).
//
// SDL also fakes mouse events from touches and touches from the mouse; those
// copies are dropped so that one finger never counts as both.
class SdlEventTranslator {
 public:
  static std::optional<InputEvent> translate(const SDL_Event& event);
  static Key translateKey(int sdlKeycode);
};

}  // namespace platform
