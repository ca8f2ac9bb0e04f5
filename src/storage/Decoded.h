#pragma once

#include <optional>
#include <string>

namespace beatclimb {

// A record read from a save file, or why it could not be read
// ("truncated at byte 4096").
template <class T>
struct Decoded {
  std::optional<T> value;
  std::string error;

  explicit operator bool() const { return value.has_value(); }
};

}  // namespace beatclimb
