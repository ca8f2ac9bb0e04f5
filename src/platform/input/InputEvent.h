#pragma once

#include <cstdint>
#include <string>

#include "platform/input/Key.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// One raw happening from a device or from an injection, before it is folded
// into the frame's InputState. Real SDL events and injected ones become the
// same records, so a headless run sees exactly what a player's run would.
struct InputEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,   // primary button
    MouseUp,
    Wheel,
    KeyDown,
    KeyUp,
    Focus,
    TextInput,  // typed text, after the keyboard layout: what a search box takes
    FileDrop,   // a file or folder dropped onto the window
  };

  Kind kind = Kind::MouseMove;
  std::int64_t fingerId = 0;  // touches
  Vector2 position;           // touches and mouse: screen pixels, origin bottom-left
  Vector2 wheel;              // notches; y > 0 rolls away from the user
  Key key = Key::Unknown;
  bool focused = false;       // Focus
  std::string text;           // TextInput: UTF-8 text; FileDrop: the path
};

}  // namespace platform
