#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace testing_support {

// A different steady tone in each channel (440 Hz, 660 Hz, ...) at amplitude
// 0.5: easy for every codec, and a swapped or dropped channel shows.
inline platform::AudioClip toneClip(int channels, int rate, int frames) {
  std::vector<float> data(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int n = 0; n < frames; ++n) {
    for (int c = 0; c < channels; ++c) {
      const double freq = 440.0 * (1.0 + 0.5 * c);
      data[static_cast<std::size_t>(n * channels + c)] =
          static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * freq * n / rate));
    }
  }
  return platform::AudioClip("tone", channels, rate, std::move(data));
}

// Root mean square of one channel over frames [first, first + count).
inline double channelRms(std::span<const float> data, int channels, int channel, int first, int count) {
  double sum = 0;
  for (int n = first; n < first + count; ++n) {
    const double v = data[static_cast<std::size_t>(n * channels + channel)];
    sum += v * v;
  }
  return count > 0 ? std::sqrt(sum / count) : 0.0;
}

}  // namespace testing_support
