#pragma once

#include <cstddef>
#include <span>

namespace beatclimb {

// Averages interleaved channels into mono, fed in pieces of any length: a
// piece may end in the middle of a sample instant, and the running channel
// sum carries over to the next piece.
//
// Each mono sample is the channel values added in order to a float sum that
// starts at 0, divided by the channel count: the same bits whichever way the
// input is cut into pieces.
class Mixdown {
 public:
  // out receives one value per whole sample instant, in order.
  Mixdown(int channels, std::span<float> out);

  void mix(std::span<const float> interleaved);
  std::size_t written() const { return count_; }

 private:
  void mixOne(float sample);
  void mixWholeInstants(const float* in, std::size_t instants);

  int channels_;
  float divisor_;
  std::span<float> out_;
  float sum_ = 0;
  int channel_ = 0;  // channels of the current instant already summed
  std::size_t count_ = 0;
};

}  // namespace beatclimb
