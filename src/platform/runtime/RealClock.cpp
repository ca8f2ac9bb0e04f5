/*
 * Measures each frame as the steady-clock time since the previous call, whose instant it
 * remembers.
 */
#include "platform/runtime/RealClock.h"

namespace platform {

std::int64_t RealClock::nextFrameNanos() {
  const auto now = std::chrono::steady_clock::now();
  const std::int64_t nanos =
      last_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - *last_).count() : 0;
  last_ = now;
  return nanos;
}

}  // namespace platform
