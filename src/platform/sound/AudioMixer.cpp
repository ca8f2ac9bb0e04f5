#include "platform/sound/AudioMixer.h"

#include <algorithm>
#include <cassert>

namespace platform {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate) { assert(sampleRate > 0); }

AudioMixer::~AudioMixer() {
  std::lock_guard lock(mutex_);
  for (const auto& weak : sources_) {
    if (const auto state = weak.lock()) {
      std::lock_guard sourceLock(state->mutex);
      state->mixer = nullptr;
    }
  }
}

bool AudioMixer::attach(AudioSource& source) {
  const auto& state = source.state_;
  std::lock_guard lock(mutex_);
  {
    std::lock_guard sourceLock(state->mutex);
    if (state->mixer == this) return true;
    if (state->mixer != nullptr) return false;
    state->mixer = this;
  }
  // Sources that died since the last mix leave expired entries; drop them
  // here too so a mixer that is never run does not grow without bound.
  std::erase_if(sources_, [](const auto& weak) { return weak.expired(); });
  sources_.push_back(state);
  return true;
}

void AudioMixer::detach(AudioSource& source) {
  const auto& state = source.state_;
  std::lock_guard lock(mutex_);
  {
    std::lock_guard sourceLock(state->mutex);
    if (state->mixer != this) return;
    state->mixer = nullptr;
  }
  std::erase_if(sources_, [&](const auto& weak) {
    const auto live = weak.lock();
    return !live || live == state;
  });
}

bool AudioMixer::isAttached(const AudioSource& source) const {
  std::lock_guard sourceLock(source.state_->mutex);
  return source.state_->mixer == this;
}

void AudioMixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  {
    std::lock_guard lock(mutex_);
    bool expired = false;
    for (const auto& weak : sources_) {
      const auto state = weak.lock();
      if (!state) {
        expired = true;
        continue;
      }
      std::lock_guard sourceLock(state->mutex);
      mixSource(*state, out);
    }
    if (expired) std::erase_if(sources_, [](const auto& weak) { return weak.expired(); });
  }
  // Several loud sources can add up past full scale; clip here rather than
  // let the device's conversion wrap or the spectrum see values no speaker plays.
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
  history_.push(out);
}

void AudioMixer::mixSource(SourceState& source, std::span<float> out) const {
  if (!source.playing || !source.clip) return;
  const AudioClip& clip = *source.clip;
  // Held for the whole block: the main thread may unload the clip meanwhile.
  const auto samples = clip.dataHandle();
  const std::span<const float> data = samples ? std::span<const float>(*samples) : std::span<const float>();
  const auto channels = static_cast<std::size_t>(clip.channels());
  // Counted from the data rather than clip.samples(): a clip whose audio data
  // was unloaded still reports its old length but has nothing left to read.
  const std::size_t frames = data.size() / channels;
  if (frames == 0) {
    source.playing = false;
    source.position = 0;
    return;
  }

  const double step = static_cast<double>(clip.frequency()) / static_cast<double>(sampleRate_);
  const float volume = source.volume;
  const std::size_t right = channels > 1 ? 1 : 0;
  const double end = static_cast<double>(frames);
  double position = source.position;
  const std::size_t outFrames = out.size() / kChannels;
  for (std::size_t f = 0; f < outFrames && position < end; ++f) {
    const auto i = static_cast<std::size_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(i));
    // The last frame has no successor to lean towards; it holds its value.
    const std::size_t j = i + 1 < frames ? i + 1 : i;
    const float* a = &data[i * channels];
    const float* b = &data[j * channels];
    out[f * kChannels] += volume * (a[0] + (b[0] - a[0]) * frac);
    out[f * kChannels + 1] += volume * (a[right] + (b[right] - a[right]) * frac);
    position += step;
  }
  // Finishing is decided as soon as the last frame has gone out, not one
  // block later, so the playing flag drops when the clip's length has played.
  if (position >= end) {
    source.playing = false;
    source.position = 0;
  } else {
    source.position = position;
  }
}

}  // namespace platform
