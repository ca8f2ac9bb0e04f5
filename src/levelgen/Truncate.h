#pragma once

#include <cmath>
#include <limits>

namespace beatclimb {

// Truncation towards zero, the generator's float-to-int rule. Converting NaN or
// an out-of-range float to int is undefined in C++, so those saturate (NaN
// reads as 0) instead; only a clip of absurd length or none at all gets there.
inline int truncateToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 2147483648.0f;  // 2^31, the first float past INT_MAX
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace beatclimb
