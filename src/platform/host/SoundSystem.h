#pragma once

#include <memory>

#include "platform/runtime/Subsystem.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// Puts the sound output in the frame loop: at the start of every frame it
// moves the output on by the frame's length. A device output plays on its own
// thread and only uses this to keep time; the null output of headless runs
// consumes exactly that much audio, so playback positions follow the clock.
//
// It also attaches every AudioSourceComponent to the output while the
// component is enabled on an active object. Add it before the objects with
// such components are made (GameHost does); a test on a HeadlessRunner adds
//   engine.addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
class SoundSystem : public Subsystem {
 public:
  explicit SoundSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}
  ~SoundSystem() override;

  AudioOutput& output() { return *output_; }

  void input(Engine& engine) override;
  void componentEnabled(Component& component) override;
  void componentDisabled(Component& component) override;
  void componentRemoved(Component& component) override;

 private:
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace platform
