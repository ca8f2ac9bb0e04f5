#pragma once

#include <cstddef>

#include "synth/DemoMix.h"
#include "synth/DemoPlan.h"
#include "synth/DemoStyleSheet.h"
#include "synth/SynthRandom.h"

namespace beatclimb::synth {

// The drummer of a demo song: plays each bar's pattern in the style's kit,
// the fills, and a crash on the first beat of every chorus.
class DemoKit {
 public:
  DemoKit(DemoStyle style, const DemoPlan& plan, DemoMix& mix, std::uint64_t seed);

  void playBar(std::size_t bar);

 private:
  double stepTime(std::size_t bar, int step) const;
  void kick(double t, float gain);
  void snare(double t, float gain);
  void hat(double t, float gain, bool open);
  void shaker(double t, float gain);
  void ride(double t, float gain);
  void crash(double t);
  void fill(std::size_t bar);

  DemoStyle style_;
  const DemoStyleSheet& sheet_;
  const DemoPlan& plan_;
  DemoMix& mix_;
  SynthRandom random_;
  NoiseSource noise_;
};

}  // namespace beatclimb::synth
