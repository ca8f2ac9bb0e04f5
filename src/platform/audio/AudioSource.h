#pragma once

#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioMixer;

// Plays one clip. The position is in seconds of the clip. A sound output
// (platform/sound) attached to the source mixes it and moves its position by
// the samples it actually sent out, on its own thread; without an output the
// source is silent and keeps its position where it was set.
//
// All members may be called from the main thread while an output mixes the
// source; the state they share with the output is behind one lock.
class AudioSource {
 public:
  AudioSource();
  virtual ~AudioSource();
  // A source is one voice on an output: a copy would either share its
  // position or leave the output mixing a voice nobody owns.
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const AudioClipPtr& clip() const { return state_->clip; }
  // Replaces the clip; the position goes back to 0 and playback stops.
  void setClip(AudioClipPtr clip);

  void play();
  void pause();
  void stop();  // pause and rewind
  bool isPlaying() const;

  float time() const;
  void setTime(float seconds);

  float volume() const;
  void setVolume(float v);

 private:
  friend class AudioMixer;

  // What the output reads and advances. The output holds it weakly, so a
  // source that is destroyed while attached simply drops out of the mix.
  struct State {
    mutable std::mutex mutex;
    AudioClipPtr clip;            // written on the main thread only, under mutex
    double position = 0;          // in sample frames of the clip; fractional while resampling
    bool playing = false;
    float volume = 1;
    const AudioMixer* mixer = nullptr;  // the output it is attached to, if any
  };

  std::shared_ptr<State> state_;
};

}  // namespace platform
