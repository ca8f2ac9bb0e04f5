#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <utility>

namespace platform {

AudioSource::AudioSource() : state_(std::make_shared<State>()) {}

AudioSource::~AudioSource() = default;

void AudioSource::setClip(AudioClipPtr clip) {
  // The old clip is released after the lock: if this was its last owner,
  // freeing a song's samples should not hold up the output thread.
  AudioClipPtr old;
  {
    std::lock_guard lock(state_->mutex);
    old = std::exchange(state_->clip, std::move(clip));
    state_->playing = false;
    state_->position = 0;
  }
}

void AudioSource::play() {
  std::lock_guard lock(state_->mutex);
  if (state_->clip) state_->playing = true;
}

void AudioSource::pause() {
  std::lock_guard lock(state_->mutex);
  state_->playing = false;
}

void AudioSource::stop() {
  std::lock_guard lock(state_->mutex);
  state_->playing = false;
  state_->position = 0;
}

bool AudioSource::isPlaying() const {
  std::lock_guard lock(state_->mutex);
  return state_->playing;
}

float AudioSource::time() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->clip) return 0.0f;
  return static_cast<float>(state_->position / static_cast<double>(state_->clip->frequency()));
}

void AudioSource::setTime(float seconds) {
  std::lock_guard lock(state_->mutex);
  if (!state_->clip) {
    state_->position = 0;
    return;
  }
  const double end = static_cast<double>(state_->clip->samples());
  const double frame = static_cast<double>(seconds) * static_cast<double>(state_->clip->frequency());
  // NaN would survive a clamp and become an undefined frame index in the mixer.
  state_->position = frame >= 0.0 ? std::min(frame, end) : 0.0;
}

float AudioSource::volume() const {
  std::lock_guard lock(state_->mutex);
  return state_->volume;
}

void AudioSource::setVolume(float v) {
  std::lock_guard lock(state_->mutex);
  state_->volume = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN reads as silence
}

}  // namespace platform
