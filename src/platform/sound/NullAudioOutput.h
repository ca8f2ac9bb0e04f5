#pragma once

#include <vector>

#include "platform/sound/AudioMixer.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// An output without a device, for headless runs and tests: it consumes
// samples only when the caller's clock moves (advance, or update each frame),
// so source positions, the end of a song and the live spectrum follow the
// game's own clock exactly as they would follow a device's.
class NullAudioOutput final : public AudioOutput {
 public:
  static constexpr int kDefaultSampleRate = 44100;  // Hz

  explicit NullAudioOutput(int sampleRate = kDefaultSampleRate);

  void update(float deltaSeconds) override { advance(deltaSeconds); }
  bool isDevice() const override { return false; }

  // Mixes and discards seconds of audio. Fractions of a sample frame are
  // carried over to the next call, so many short steps add up to the same
  // number of frames as one long one. Zero, negative or NaN: nothing.
  void advance(double seconds);

 protected:
  AudioMixer& mixer() override { return mixer_; }
  const AudioMixer& mixer() const override { return mixer_; }

 private:
  static constexpr std::size_t kBlockFrames = 512;  // mixed at a time, like a device buffer

  AudioMixer mixer_;
  double pendingFrames_ = 0;  // the part of a frame not yet sent out
  std::vector<float> block_;
};

}  // namespace platform
