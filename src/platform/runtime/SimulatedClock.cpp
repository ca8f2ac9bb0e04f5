/*
 * Holds the frame length in whole nanoseconds, so frameLength returns the rounded value.
 */
#include "platform/runtime/SimulatedClock.h"

#include "platform/runtime/Time.h"

namespace platform {

void SimulatedClock::setFrameLength(double seconds) { frameNanos_ = Time::toNanos(seconds); }

double SimulatedClock::frameLength() const { return Time::toSeconds(frameNanos_); }

}  // namespace platform
