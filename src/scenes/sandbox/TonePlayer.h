#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Slider.h"

namespace beatclimb::sandbox {

// Plays a synthesised sine on the engine's sound output, over and over, and
// shows on a slider how far the clip has played.
class TonePlayer : public platform::Behaviour {
 public:
  float frequency = 440;  // Hz
  float amplitude = 0.2f;  // of full scale
  int sampleRate = 44100;  // Hz of the clip
  float seconds = 2;       // clip length
  platform::Handle<platform::Slider> progress;

  TonePlayer();
  ~TonePlayer() override;

  const platform::AudioSource& source() const { return *source_; }

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  std::unique_ptr<platform::AudioSource> source_;  // not copyable: one voice per player
};

}  // namespace beatclimb::sandbox
