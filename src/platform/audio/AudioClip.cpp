/*
 * Keeps a clip's samples as one block behind an atomic shared pointer. getData loads its own
 * handle first, so an unload that swaps in null cannot free the block in the middle of a copy.
 * Name, frequency and sample count outlive the unload.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace platform {

// channels_ is declared before samples_, so it is already at least 1 when it divides: 7 floats in
// 2 channels give 3 samples and 6 kept floats.
AudioClip::AudioClip(std::string name, int channels, int frequency, SampleVector interleaved)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      samples_(static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels_))) {
  // A trailing partial sample instant carries no full frame; drop it.
  interleaved.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_));
  data_.store(std::make_shared<const SampleVector>(std::move(interleaved)));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, const std::vector<float>& interleaved)
    : AudioClip(std::move(name), channels, frequency, SampleVector(interleaved.begin(), interleaved.end())) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::shared_ptr<const SampleVector> shared)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      samples_(shared ? static_cast<int>(shared->size() / static_cast<std::size_t>(channels_)) : 0) {
  data_.store(std::move(shared));
}

std::span<const float> AudioClip::data() const {
  const auto handle = data_.load();
  if (!handle) return {};
  return std::span<const float>(*handle);
}

float AudioClip::length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

bool AudioClip::getData(std::span<float> out, int offsetSamples) const {
  const auto handle = data_.load();
  if (!handle || offsetSamples < 0) return false;
  const SampleVector& data = *handle;
  const std::size_t first = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // With 200 stereo floats and offset 90, first is 180 and up to 20 values fit. Testing first
  // before subtracting keeps the unsigned remainder from wrapping.
  if (first > data.size() || out.size() > data.size() - first) return false;
  std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(first), out.size(), out.begin());
  return true;
}

void AudioClip::unloadAudioData() { data_.store(nullptr); }

}  // namespace platform
