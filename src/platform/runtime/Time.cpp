/*
 * Advances separate frame and fixed-step clocks, and answers deltaTime and time from whichever one
 * is current.
 */
#include "platform/runtime/Time.h"

#include <cmath>

namespace platform {

std::int64_t Time::toNanos(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  return static_cast<std::int64_t>(std::llround(seconds * kNanosPerSecond));
}

float Time::deltaTime() const {
  return inFixedStep_ ? fixedDeltaTime() : static_cast<float>(toSeconds(frameNanos_));
}

double Time::time() const { return inFixedStep_ ? toSeconds(fixedTimeNanos_) : toSeconds(timeNanos_); }

void Time::beginFrame(std::int64_t frameNanos) {
  // A negative length counts as 0, so time never runs backwards, yet the frame is still counted.
  frameNanos_ = frameNanos < 0 ? 0 : frameNanos;
  timeNanos_ += frameNanos_;
  ++frames_;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTimeNanos_ += kFixedStepNanos;
}

}  // namespace platform
