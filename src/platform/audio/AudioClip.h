#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/SampleVector.h"

namespace platform {

// Encodings a file request can be asked to decode. The numbers are the ones
// the game's records use; the decoder itself recognises every format it
// supports from the file's contents.
enum class AudioType { Unknown = 0, MPEG = 13, WAV = 20 };

// Decoded audio held in memory: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, SampleVector interleaved);
  // Copies the samples: for clips made in code (tones, tests), not decoded songs.
  AudioClip(std::string name, int channels, int frequency, const std::vector<float>& interleaved);
  // Shares the samples of another clip (its dataHandle()): nothing writes a
  // clip's samples once it is made, so two clips can read the same ones, and
  // unloading one leaves the other whole. A null handle makes an unloaded,
  // empty clip.
  AudioClip(std::string name, int channels, int frequency, std::shared_ptr<const SampleVector> shared);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  int channels() const { return channels_; }
  int samples() const { return samples_; }      // per channel
  int frequency() const { return frequency_; }  // Hz
  float length() const;                         // seconds

  // Copies interleaved samples starting at per-channel sample offsetSamples
  // into out (out.size() values). False when the data was unloaded or the
  // range lies outside the clip.
  bool getData(std::span<float> out, int offsetSamples) const;
  // The samples, for the main thread. A span taken here must not outlive an
  // unloadAudioData() call; code on other threads (the sound output) holds
  // dataHandle() instead, which keeps the samples alive while it reads.
  std::span<const float> data() const;
  std::shared_ptr<const SampleVector> dataHandle() const { return data_.load(); }

  // Frees the samples once no reader still holds them.
  void unloadAudioData();
  bool loaded() const { return bool(data_.load()); }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::atomic<std::shared_ptr<const SampleVector>> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
