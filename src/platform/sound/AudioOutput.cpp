/*
 * Chooses where the mixed sound goes and implements what the outputs have in common. create()
 * tries the SDL device only after both reasons for silence are ruled out, and falls back to the
 * null output if opening fails. The other calls reach the derived class's mixer through the
 * virtual mixer(), so they need a fully constructed output.
 */
#include "platform/sound/AudioOutput.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <strings.h>

#include "platform/core/Log.h"
#include "platform/sound/AudioMixer.h"
#include "platform/sound/NullAudioOutput.h"
#include "platform/sound/SdlAudioOutput.h"

namespace platform {

std::unique_ptr<AudioOutput> AudioOutput::create(bool headless) {
  if (headless) {
    Log::write("sound: headless run, audio goes to the null output");
    return std::make_unique<NullAudioOutput>();
  }
  // SDL's dummy driver would accept the device and then pace the mix by the
  // wall clock on its own thread; the null output keeps the game's clock instead.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Case is ignored, so "Dummy" counts too; an unset variable goes on to the device.
  if (driver != nullptr && strcasecmp(driver, "dummy") == 0) {
    Log::write("sound: SDL_AUDIODRIVER=dummy, audio goes to the null output");
    return std::make_unique<NullAudioOutput>();
  }
  std::string error;
  if (auto device = SdlAudioOutput::open(&error)) return device;
  Log::warning(error + "; audio goes to the null output");
  return std::make_unique<NullAudioOutput>();
}

AudioOutput::AudioOutput() = default;
AudioOutput::~AudioOutput() = default;

int AudioOutput::sampleRate() const { return mixer().sampleRate(); }

bool AudioOutput::attach(AudioSource& source) { return mixer().attach(source); }

void AudioOutput::detach(AudioSource& source) { mixer().detach(source); }

bool AudioOutput::isAttached(const AudioSource& source) const { return mixer().isAttached(source); }

void AudioOutput::getSpectrumData(std::span<float> out512, int channel) {
  if (channel < 0 || channel >= AudioMixer::kChannels) {
    std::fill(out512.begin(), out512.end(), 0.0f);
    return;
  }
  std::array<float, SpectrumAnalyzer::kFrameSize> frame;
  // The samples are copied out under the history's lock, so the analysis below works on a private
  // frame without holding up the thread that mixes.
  mixer().history().latest(channel, frame);
  analyzer_.analyze(frame, out512);
  // Slots past the last bin have no frequency behind them: with 512 bins, a buffer of 600 ends in
  // 88 zeros.
  if (out512.size() > static_cast<std::size_t>(SpectrumAnalyzer::kBins)) {
    std::fill(out512.begin() + SpectrumAnalyzer::kBins, out512.end(), 0.0f);
  }
}

}  // namespace platform
