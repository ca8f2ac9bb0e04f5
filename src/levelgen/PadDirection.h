#pragma once

#include <cstdint>

namespace beatclimb {

// Stored as a 32-bit integer; 0 (a value-initialised PadDirection{}) means unset.
enum class PadDirection : std::int32_t { Right = 1, Left = 2, Up = 3, Down = 4 };

}  // namespace beatclimb
