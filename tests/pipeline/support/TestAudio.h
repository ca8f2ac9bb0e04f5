#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileWriter.h"

namespace testing_support {

// Writes 16-bit PCM WAV through the platform's writer.
inline void writeWav(const std::filesystem::path& path, int channels, int rate, const std::vector<float>& interleaved) {
  const platform::AudioClip clip("test", channels, rate, interleaved);
  std::string error;
  if (!platform::writeAudioFile(path.string(), clip, platform::AudioFileFormat::WavPcm16, &error)) {
    throw std::runtime_error("writeWav: " + error);
  }
}

// A drum-machine song that exercises the whole generator: 20-second cycles of
// eight seconds of kicks and hats, five nearly silent seconds (levitation) and
// seven seconds of fast bass rolls (launch groups). Deterministic.
inline std::vector<float> synthSong(float seconds, int rate, int channels) {
  constexpr float kPi = 3.14159265f;
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  std::vector<float> out(frames * static_cast<std::size_t>(channels));
  std::uint32_t noise = 12345;
  for (std::size_t n = 0; n < frames; ++n) {
    const float t = static_cast<float>(n) / static_cast<float>(rate);
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    const int second = static_cast<int>(t) % 20;
    float v = 0.001f * white;
    const auto burst = [&](float period, float length, float freq, float gain) {
      const float since = std::fmod(t, period);
      if (since < length) v += gain * std::exp(-since * 30.0f) * std::sin(2 * kPi * freq * since);
    };
    const auto hat = [&](float period) {
      if (std::fmod(t, period) < 0.03f) v += 0.25f * white;
    };
    if (second < 8) {
      burst(0.5f, 0.15f, 80.0f, 0.8f);
      hat(0.25f);
      v += 0.05f * std::sin(2 * kPi * 440.0f * t);
    } else if (second >= 13) {
      burst(0.125f, 0.08f, 130.0f, 0.7f);
      hat(0.5f);
    }
    for (int c = 0; c < channels; ++c) out[n * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
  }
  return out;
}

}  // namespace testing_support
