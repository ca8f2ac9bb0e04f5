#pragma once

#include "synth/StereoBuffer.h"

namespace beatclimb::synth {

// A plate-like room: eight delay lines fed back through a Householder
// matrix (a feedback delay network), each line damped so that the highs die
// first. Its cost is a few dozen operations a sample, about a tenth of what
// the voices of a song cost.
//
// Why a network and not the classic comb-and-allpass reverb: with eight
// lines of unrelated lengths the echo density builds up within 50 ms and
// stays smooth, where a few combs ring at their own pitches, and the
// mixing matrix keeps the decay time exactly the one asked for.
class Reverb {
 public:
  // seconds: decay to -60 dB. damping: the cutoff of the loss in Hz.
  Reverb(float seconds, float damping, int rate);

  // Adds wet × the reverberated send into out, the two channels
  // decorrelated. send and out have the same length.
  void process(const StereoBuffer& send, StereoBuffer& out, float wet);

 private:
  static constexpr int kLines = 8;
  float seconds_;
  float damping_;
  int rate_;
};

// Echoes of a mono sum bouncing between the channels, each repeat a little
// darker: the lead's delay.
void addPingPongDelay(const StereoBuffer& send, StereoBuffer& out, double delaySeconds, float feedback, float wet);

}  // namespace beatclimb::synth
