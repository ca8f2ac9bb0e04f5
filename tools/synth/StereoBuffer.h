#pragma once

#include <cstddef>
#include <vector>

namespace beatclimb::synth {

// The song being mixed: two planar channels of float samples. Voices add
// into it; nothing is clipped until the master stage.
struct StereoBuffer {
  StereoBuffer(int rate, std::size_t frames) : rate(rate), left(frames), right(frames) {}

  std::size_t frames() const { return left.size(); }
  std::size_t frameAt(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * rate + 0.5);
  }

  int rate;
  std::vector<float> left;
  std::vector<float> right;
};

}  // namespace beatclimb::synth
