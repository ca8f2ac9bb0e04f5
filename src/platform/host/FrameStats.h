#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Real time spent per frame, in milliseconds of the steady clock (also in
// headless runs on the simulated clock, where it is what the run costs):
// the game's own work (input, frame callbacks, fixed steps with physics and
// contacts, routines, end of frame) apart from the drawing (the render hook).
// One entry per frame, in frame order.
class FrameStats {
 public:
  FrameStats();

  void add(double workMs, double drawMs);
  void clear();

  std::size_t frames() const { return work_.size(); }
  const std::vector<float>& workMs() const { return work_; }
  const std::vector<float>& drawMs() const { return draw_; }

  double workP50() const { return percentile(work_, 50); }
  double workP99() const { return percentile(work_, 99); }
  double drawP50() const { return percentile(draw_, 50); }
  double drawP99() const { return percentile(draw_, 99); }

  // The nearest-rank percentile (p in 0..100): the smallest value that at
  // least p% of the values do not exceed. 0 for no values.
  static double percentile(const std::vector<float>& values, double p);

 private:
  std::vector<float> work_;
  std::vector<float> draw_;
};

}  // namespace platform
