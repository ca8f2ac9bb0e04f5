#pragma once

#include "platform/runtime/Clock.h"

namespace platform {

// Every frame lasts the set length (changeable between frames, e.g. to fake
// a hitch), so runs are deterministic.
class SimulatedClock : public Clock {
 public:
  static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

  explicit SimulatedClock(double frameSeconds = kDefaultFrameSeconds) { setFrameLength(frameSeconds); }

  void setFrameLength(double seconds);
  double frameLength() const;
  std::int64_t nextFrameNanos() override { return frameNanos_; }

 private:
  std::int64_t frameNanos_ = 0;
};

}  // namespace platform
