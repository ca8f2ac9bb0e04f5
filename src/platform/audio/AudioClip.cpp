#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      samples_(static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels_))),
      data_(std::move(interleaved)) {
  // A trailing partial sample instant carries no full frame; drop it.
  data_.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_));
}

float AudioClip::length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

bool AudioClip::getData(std::span<float> out, int offsetSamples) const {
  if (!loaded_ || offsetSamples < 0) return false;
  const std::size_t first = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  if (first > data_.size() || out.size() > data_.size() - first) return false;
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(first), out.size(), out.begin());
  return true;
}

void AudioClip::unloadAudioData() {
  loaded_ = false;
  data_.clear();
  data_.shrink_to_fit();
}

}  // namespace platform
