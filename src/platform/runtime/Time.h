#pragma once

#include <cstdint>

namespace platform {

// Frame and fixed-step time as the behaviours see it. Kept in whole
// nanoseconds so that sums of frame lengths are exact: fifty 0.02 s frames
// are exactly 1 s, and a frame of exactly one fixed step always runs exactly
// one step (a floating-point sum would drift and sometimes run zero or two).
class Time {
 public:
  static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
  static constexpr std::int64_t kFixedStepNanos = 20'000'000;  // the physics step, 0.02 s

  static std::int64_t toNanos(double seconds);
  static double toSeconds(std::int64_t nanos) { return static_cast<double>(nanos) / kNanosPerSecond; }

  // Seconds of the current frame; inside a fixed step, the fixed step length.
  float deltaTime() const;
  float fixedDeltaTime() const { return static_cast<float>(toSeconds(kFixedStepNanos)); }
  // Seconds since the engine started, at the start of this frame; inside a
  // fixed step, the simulated time of that step.
  double time() const;
  double fixedTime() const { return toSeconds(fixedTimeNanos_); }
  // Seconds of real frames, never switched to the fixed step.
  float frameDeltaTime() const { return static_cast<float>(toSeconds(frameNanos_)); }
  double frameTime() const { return toSeconds(timeNanos_); }
  std::int64_t frameNanos() const { return frameNanos_; }
  // Frames begun so far (1 during the first frame).
  std::uint64_t frameCount() const { return frames_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Engine use.
  void beginFrame(std::int64_t frameNanos);
  void beginFixedStep();
  void endFixedSteps() { inFixedStep_ = false; }

 private:
  std::int64_t frameNanos_ = 0;
  std::int64_t timeNanos_ = 0;
  std::int64_t fixedTimeNanos_ = 0;
  std::uint64_t frames_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
