#pragma once

#include <cstdint>

namespace platform {

// Where the frame loop gets the length of each frame. The game runs on a
// RealClock; tests and headless runs inject a SimulatedClock so that a run is
// the same every time.
class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds since the previous call (the length of the frame now beginning).
  virtual std::int64_t nextFrameNanos() = 0;
};

}  // namespace platform
