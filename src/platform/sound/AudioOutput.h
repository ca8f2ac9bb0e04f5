#pragma once

#include <memory>
#include <span>

#include "platform/audio/AudioSource.h"
#include "platform/sound/SpectrumAnalyzer.h"

namespace platform {

class AudioMixer;

// Where the game's sound goes: a mixer of attached audio sources at one
// sample rate, the clock that moves their positions, and the live spectrum of
// what went out. The runtime owns one, calls update() once per frame, and
// attaches the sources that should be heard. Main thread only.
class AudioOutput {
 public:
  // headless, SDL_AUDIODRIVER=dummy or no usable device: a NullAudioOutput
  // (logged); otherwise the SDL device. Never null.
  static std::unique_ptr<AudioOutput> create(bool headless);

  AudioOutput();
  virtual ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Once per frame with the frame's length in seconds. A device keeps its own
  // clock and ignores it; the null output consumes that much audio.
  virtual void update(float deltaSeconds) = 0;
  // True for an output that plays to a real device.
  virtual bool isDevice() const = 0;

  int sampleRate() const;  // Hz of the mixed output

  // False when the source is attached to another output already.
  bool attach(AudioSource& source);
  void detach(AudioSource& source);
  bool isAttached(const AudioSource& source) const;

  // The live spectrum: 512 magnitudes, bin k at k * sampleRate() / 1024 Hz,
  // of the last 1024 samples of channel (0 left, 1 right) that went out,
  // through a Blackman window and scaled so a full-scale sine centred on a
  // bin reads about 0.5 there. Writes min(out.size(), 512) values; an unknown
  // channel reads as silence.
  void getSpectrumData(std::span<float> out512, int channel);

 protected:
  virtual AudioMixer& mixer() = 0;
  virtual const AudioMixer& mixer() const = 0;

 private:
  SpectrumAnalyzer analyzer_;
};

}  // namespace platform
