#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/sound/OutputHistory.h"

namespace platform {

// Mixes the attached audio sources into float stereo at one sample rate and
// moves each source's position by what it mixed. The outputs call mix() from
// wherever their samples go out (the device thread, or the caller's clock for
// the null output); attach and detach come from the main thread.
//
// Per source: its volume scales it; a clip at another rate is resampled by
// linear interpolation, so it lasts as long as at its own rate; a mono clip
// goes to both channels; of more than two channels the first two are used.
// A source that reaches the end of its clip stops and rewinds to 0.
class AudioMixer {
 public:
  static constexpr int kChannels = OutputHistory::kChannels;

  explicit AudioMixer(int sampleRate);
  ~AudioMixer();  // detaches every source still attached
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // False when the source is already attached to another mixer (it would be
  // advanced twice); attaching it again here is a no-op that returns true.
  bool attach(AudioSource& source);
  void detach(AudioSource& source);
  bool isAttached(const AudioSource& source) const;

  // Overwrites out (interleaved stereo, out.size() / 2 frames) with the mix
  // of the playing sources and records it in the history.
  void mix(std::span<float> out);

  const OutputHistory& history() const { return history_; }

 private:
  using SourceState = AudioSource::State;

  void mixSource(SourceState& source, std::span<float> out) const;

  const int sampleRate_;
  mutable std::mutex mutex_;  // guards sources_; taken before any source's own lock
  std::vector<std::weak_ptr<SourceState>> sources_;
  OutputHistory history_;
};

}  // namespace platform
