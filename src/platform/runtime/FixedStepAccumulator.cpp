#include "platform/runtime/FixedStepAccumulator.h"

namespace platform {

int FixedStepAccumulator::advance(std::int64_t frameNanos) {
  if (frameNanos > 0) backlog_ += frameNanos;
  const std::int64_t whole = backlog_ / stepNanos_;
  if (whole > maxSteps_) {
    // Keep the fraction of a step so the phase of the steps stays put.
    backlog_ %= stepNanos_;
    return maxSteps_;
  }
  backlog_ -= whole * stepNanos_;
  return static_cast<int>(whole);
}

}  // namespace platform
