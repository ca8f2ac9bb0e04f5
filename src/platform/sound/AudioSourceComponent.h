#pragma once

#include <span>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"

namespace platform {

class AudioOutput;

// An audio source that lives on a world object: while it is enabled on an
// active object it is attached to the engine's sound output (the
// SoundSystem's: a device, or the null output of headless runs, which moves
// it on the game's clock), and it drops out of the mix when disabled,
// deactivated or destroyed. Without a SoundSystem it stays silent and its
// position does not move.
//
// Game code holds it as the AudioSource it is (getComponent<AudioSource>()
// finds it), like the music player object's shared source. It is not
// copyable, so a template carrying one is not copied with it: one voice per
// object.
class AudioSourceComponent : public Component, public AudioSource {
 public:
  AudioSourceComponent() = default;
  ~AudioSourceComponent() override = default;

  // The output it is attached to now, or nullptr.
  AudioOutput* output() const { return output_; }

  // The live spectrum of what the output sends out (see AudioOutput); silence
  // when not attached.
  void getSpectrumData(std::span<float> out512, int channel) const;

 private:
  friend class SoundSystem;

  AudioOutput* output_ = nullptr;  // set by the SoundSystem; not owned
};

}  // namespace platform
