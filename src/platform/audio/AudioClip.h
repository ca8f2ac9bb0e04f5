#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Encodings a file request can be asked to decode. The numbers are the ones
// the game's records use; the decoder itself recognises every format it
// supports from the file's contents.
enum class AudioType { Unknown = 0, MPEG = 13, WAV = 20 };

// Decoded audio held in memory: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved);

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
  std::span<const float> data() const { return data_; }

  void unloadAudioData();
  bool loaded() const { return loaded_; }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::vector<float> data_;
  bool loaded_ = true;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
