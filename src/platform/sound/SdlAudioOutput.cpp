#include "platform/sound/SdlAudioOutput.h"

#include <SDL.h>

#include <span>

namespace platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string* error) {
  const auto fail = [error](const std::string& what) {
    if (error) *error = "sound: " + what + ": " + SDL_GetError();
    return nullptr;
  };

  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
  out->subsystem_ = true;
  if (const char* driver = SDL_GetCurrentAudioDriver()) out->driver_ = driver;

  SDL_AudioSpec want{};
  want.freq = kPreferredSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::fill;
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // Format and channel count are fixed (SDL converts if it must); the rate is
  // the device's, so nothing is resampled twice.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) return fail("cannot open the audio device");
  out->device_ = device;
  if (have.freq <= 0) return fail("the audio device reported no sample rate");

  // The device opens paused, so the callback cannot run before the mixer exists.
  out->mixer_ = std::make_unique<AudioMixer>(have.freq);
  SDL_PauseAudioDevice(device, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a callback in progress; only then may the mixer go.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, std::uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  out->mixer_->mix(std::span<float>(reinterpret_cast<float*>(stream), count));
}

}  // namespace platform
