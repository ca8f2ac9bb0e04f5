#include "analysis/Mixdown.h"

#include <cassert>

namespace beatclimb {

Mixdown::Mixdown(int channels, std::span<float> out)
    : channels_(channels), divisor_(static_cast<float>(channels)), out_(out) {
  assert(channels > 0);
}

void Mixdown::mixOne(float sample) {
  sum_ += sample;
  if (++channel_ == channels_) {
    assert(count_ < out_.size());
    out_[count_++] = sum_ / divisor_;
    sum_ = 0;
    channel_ = 0;
  }
}

void Mixdown::mixWholeInstants(const float* in, std::size_t instants) {
  assert(count_ + instants <= out_.size());
  float* out = out_.data() + count_;
  // The "0.0f +" keeps the running sum's start: it turns a -0 first channel
  // into +0 exactly as the sample-by-sample path does, and the compiler may
  // not drop it, so the fast loops give the same bits.
  switch (channels_) {
    case 1:
      for (std::size_t n = 0; n < instants; ++n) out[n] = (0.0f + in[n]) / divisor_;
      break;
    case 2:
      for (std::size_t n = 0; n < instants; ++n) out[n] = ((0.0f + in[2 * n]) + in[2 * n + 1]) / divisor_;
      break;
    default: {
      const auto channels = static_cast<std::size_t>(channels_);
      for (std::size_t n = 0; n < instants; ++n) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += in[n * channels + c];
        out[n] = sum / divisor_;
      }
    }
  }
  count_ += instants;
}

void Mixdown::mix(std::span<const float> interleaved) {
  std::size_t i = 0;
  // Finish an instant that the previous piece began.
  while (channel_ != 0 && i < interleaved.size()) mixOne(interleaved[i++]);
  const auto channels = static_cast<std::size_t>(channels_);
  const std::size_t whole = (interleaved.size() - i) / channels;
  mixWholeInstants(interleaved.data() + i, whole);
  i += whole * channels;
  while (i < interleaved.size()) mixOne(interleaved[i++]);
}

}  // namespace beatclimb
