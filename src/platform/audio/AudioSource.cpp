#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

void AudioSource::setClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  playing_ = false;
  time_ = 0;
}

void AudioSource::play() {
  if (clip_) playing_ = true;
}

void AudioSource::pause() { playing_ = false; }

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::setTime(float seconds) {
  const float end = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, end);
}

void AudioSource::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

}  // namespace platform
