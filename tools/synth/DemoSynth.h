#pragma once

#include <vector>

#include "synth/DemoPlan.h"
#include "synth/DemoSong.h"

namespace beatclimb::synth {

// Renders a demo song: interleaved stereo floats in [-1, 1] at rate, as long
// as its plan says (its bars and a short tail). The same song always gives
// the same samples.
class DemoSynth {
 public:
  explicit DemoSynth(const DemoSong& song, int rate = 44100);

  const DemoPlan& plan() const { return plan_; }
  std::vector<float> render() const;

 private:
  const DemoSong& song_;
  int rate_;
  DemoPlan plan_;
};

}  // namespace beatclimb::synth
