#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// Plays one clip. The position is in seconds of the clip. Sound output is
// attached by the game runtime; without an output the source is silent and
// keeps its position where it was set.
class AudioSource {
 public:
  AudioSource() = default;
  virtual ~AudioSource() = default;

  const AudioClipPtr& clip() const { return clip_; }
  // Replaces the clip; the position goes back to 0 and playback stops.
  void setClip(AudioClipPtr clip);

  void play();
  void pause();
  void stop();  // pause and rewind
  bool isPlaying() const { return playing_; }

  float time() const { return time_; }
  void setTime(float seconds);

  float volume() const { return volume_; }
  void setVolume(float v);

 protected:
  AudioClipPtr clip_;
  bool playing_ = false;
  float time_ = 0;
  float volume_ = 1;
};

}  // namespace platform
