#pragma once

#include <cstdint>
#include <vector>

#include "synth/SongPlan.h"

namespace beatclimb::synth {

struct SynthOptions {
  double seconds = 210;
  std::uint64_t seed = 1;
  int rate = 44100;  // Hz
};

// Renders a whole song from its plan: interleaved stereo floats in [-1, 1],
// exactly seconds × rate frames. The same options give the same samples.
class SongSynth {
 public:
  explicit SongSynth(SynthOptions options);

  const SongPlan& plan() const { return plan_; }
  std::vector<float> render() const;

 private:
  SynthOptions options_;
  SongPlan plan_;
};

}  // namespace beatclimb::synth
