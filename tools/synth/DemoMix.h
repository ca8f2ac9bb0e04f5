#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "synth/DemoStyleSheet.h"
#include "synth/StereoBuffer.h"

namespace beatclimb::synth {

// The busses a demo song is played into, and the mixdown. Drums and bass go
// straight to the main bus; chords and pads to the music bus, which the
// kicks duck; the lead to its own bus, which feeds the delay; anything
// else that should sound far away to the reverb send.
class DemoMix {
 public:
  DemoMix(int rate, std::size_t frames);

  StereoBuffer main;
  StereoBuffer music;
  StereoBuffer lead;
  StereoBuffer reverbSend;
  std::vector<double> kicks;  // seconds, for the ducking

  // Effects, the busses summed, then the master stage: a high-pass against
  // rumble, the level brought up until the choruses (loud, in song seconds)
  // reach the style's loudness, a limiter that holds the peaks under -1 dB,
  // and a fade at both ends. Interleaved stereo in [-1, 1]; fadeOutFrom is
  // the song time the final fade starts.
  std::vector<float> mixdown(const DemoStyleSheet& style, double beatSeconds,
                             const std::vector<std::pair<double, double>>& loud, double fadeOutFrom);

 private:
  void duck(float depth);
  double loudness(const std::vector<std::pair<double, double>>& spans, float drive,
                  const std::vector<float>& gain) const;
  std::vector<float> limiterGain(float drive) const;
};

}  // namespace beatclimb::synth
