#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/AudioMixer.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// The SDL2 audio device: float stereo at the device's own rate, mixed on
// SDL's audio thread. Source positions move as blocks are handed to the
// device. Opening initialises SDL's audio subsystem and closing releases it
// again, so it coexists with other users of SDL.
class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kPreferredSampleRate = 44100;  // Hz; the device may choose another
  static constexpr int kBufferFrames = 1024;          // about 23 ms at 44.1 kHz

  // The default output device; null with *error saying why ("sound: ...").
  static std::unique_ptr<SdlAudioOutput> open(std::string* error);
  ~SdlAudioOutput() override;

  void update(float) override {}  // the device keeps the clock
  bool isDevice() const override { return true; }

  const std::string& driverName() const { return driver_; }

 protected:
  AudioMixer& mixer() override { return *mixer_; }
  const AudioMixer& mixer() const override { return *mixer_; }

 private:
  SdlAudioOutput() = default;

  static void fill(void* self, std::uint8_t* stream, int bytes);

  bool subsystem_ = false;  // holds one reference on SDL's audio subsystem
  std::uint32_t device_ = 0;
  std::string driver_;
  // Made once the device has told us its rate, before the device is unpaused.
  std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace platform
