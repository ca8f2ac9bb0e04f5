#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"

namespace platform {

// One input event of a recording as a line of text: the frame it was taken
// in, a kind word and the kind's fields, separated by single spaces.
//
//   12 mouse-down 270 480.5      frame, kind, x y (screen pixels)
//   12 touch-move 3 100 200      frame, kind, finger id, x y
//   40 wheel 0 -1                frame, kind, notches x y
//   41 key-down 27               frame, kind, key code (platform::Key)
//   90 focus 0                   frame, kind, 1 gained / 0 lost
//
// Floats are written in their shortest form that reads back to the same
// float, so a replay sees exactly the positions the run saw.
class InputEventFormat {
 public:
  static constexpr std::string_view kHeader = "beatclimb-input 1";

  struct Entry {
    std::uint64_t frame = 0;
    InputEvent event;
  };

  static std::string format(std::uint64_t frame, const InputEvent& event);
  // The entry, or nullopt with the reason in *error (which names the field).
  static std::optional<Entry> parse(std::string_view line, std::string* error);
};

}  // namespace platform
