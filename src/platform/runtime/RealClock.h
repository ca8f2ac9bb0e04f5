#pragma once

#include <chrono>
#include <optional>

#include "platform/runtime/Clock.h"

namespace platform {

// The monotonic wall clock. The first frame has length 0.
class RealClock : public Clock {
 public:
  std::int64_t nextFrameNanos() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace platform
