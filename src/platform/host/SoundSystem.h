#pragma once

#include <memory>

#include "platform/runtime/Subsystem.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// Puts the sound output in the frame loop: at the start of every frame it
// moves the output on by the frame's length. A device output plays on its own
// thread and only uses this to keep time; the null output of headless runs
// consumes exactly that much audio, so playback positions follow the clock.
class SoundSystem : public Subsystem {
 public:
  explicit SoundSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

  AudioOutput& output() { return *output_; }

  void input(Engine& engine) override;

 private:
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace platform
