#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

// Encodings the writer produces. Lossy ones go through libsndfile's Vorbis,
// Opus and LAME encoders.
enum class AudioFileFormat {
  WavFloat,  // 32-bit float WAV, bit-exact
  WavPcm16,  // 16-bit PCM WAV, out-of-range samples clipped
  Flac,      // 16-bit FLAC
  OggVorbis,
  OggOpus,  // needs 8, 12, 16, 24 or 48 kHz
  Mp3,      // MPEG-1/2 layer III
};

// ".wav" (16-bit PCM), ".flac", ".ogg" (Vorbis), ".opus", ".mp3", in any case;
// nothing for another extension.
std::optional<AudioFileFormat> audioFileFormatForPath(std::string_view path);

// Writes interleaved float samples to a new file, block by block, so a long
// song need not sit in memory whole. Errors read "audio: <path>: <reason>".
//
//   AudioFileWriter out(path, 2, 44100, AudioFileFormat::Mp3);
//   if (!out.isOpen()) fail(out.error());
//   out.write(block); ...
//   if (!out.close()) fail(out.error());
class AudioFileWriter {
 public:
  AudioFileWriter(const std::string& path, int channels, int frequency, AudioFileFormat format);
  ~AudioFileWriter();  // closes; a caller that cares about the result calls close()
  AudioFileWriter(AudioFileWriter&&) noexcept;
  AudioFileWriter& operator=(AudioFileWriter&&) noexcept;

  bool isOpen() const;
  const std::string& error() const;

  // interleaved holds whole frames (a multiple of the channel count).
  bool write(std::span<const float> interleaved);
  // Flushes the encoder and finishes the file; false (with error()) when that failed.
  bool close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes the whole clip; false with *error (when given) set on failure.
bool writeAudioFile(const std::string& path, const AudioClip& clip, AudioFileFormat format,
                    std::string* error = nullptr);

}  // namespace platform
