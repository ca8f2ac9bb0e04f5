#pragma once

#include <cstdint>

namespace platform {

// How many fixed steps a frame runs: the frame's time is added to a backlog
// and every whole step in it runs. A long frame (a hitch, a breakpoint, a
// slow device) would otherwise ask for more steps than fit in the next frame,
// which makes that frame long too, and the game spirals down; so at most
// kMaxStepsPerFrame run (0.1 s of simulation) and the backlog beyond that is
// dropped: the game slows down for that frame instead.
class FixedStepAccumulator {
 public:
  static constexpr int kMaxStepsPerFrame = 5;

  explicit FixedStepAccumulator(std::int64_t stepNanos, int maxStepsPerFrame = kMaxStepsPerFrame)
      : stepNanos_(stepNanos), maxSteps_(maxStepsPerFrame) {}

  // Steps to run for a frame of frameNanos.
  int advance(std::int64_t frameNanos);
  std::int64_t backlogNanos() const { return backlog_; }

 private:
  std::int64_t stepNanos_;
  int maxSteps_;
  std::int64_t backlog_ = 0;
};

}  // namespace platform
