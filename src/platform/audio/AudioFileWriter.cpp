/*
 * Encodes interleaved float samples into an audio file through libsndfile, either block by block
 * or as a whole clip in one call. The constructor checks the shape and opens the file, writes then
 * append whole frames, and closing flushes the encoder and gives the final verdict. The first
 * failure stores its reason and drops the handle, so later writes and closes return false and
 * leave that reason in place.
 */
#include "platform/audio/AudioFileWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "platform/audio/detail/SndFileHandle.h"

namespace platform {
namespace {

int sndfileFormat(AudioFileFormat format) {
  switch (format) {
    case AudioFileFormat::WavFloat:
      return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case AudioFileFormat::WavPcm16:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioFileFormat::Flac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFileFormat::OggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFileFormat::OggOpus:
      return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFileFormat::Mp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  // A value outside the enumerators yields 0, which sf_format_check rejects before a file is
  // opened.
  return 0;
}

bool isIntegerFormat(AudioFileFormat format) {
  return format == AudioFileFormat::WavPcm16 || format == AudioFileFormat::Flac;
}

}  // namespace

std::optional<AudioFileFormat> audioFileFormatForPath(std::string_view path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold in a non-ASCII name.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".wav") return AudioFileFormat::WavPcm16;
  if (ext == ".flac") return AudioFileFormat::Flac;
  if (ext == ".ogg") return AudioFileFormat::OggVorbis;
  if (ext == ".opus") return AudioFileFormat::OggOpus;
  if (ext == ".mp3") return AudioFileFormat::Mp3;
  return std::nullopt;
}

struct AudioFileWriter::Impl {
  std::string path;
  int channels = 0;
  SndFileHandle file;
  bool closed = false;
  std::string error;

  // Returns false so that callers can fail in one statement. The reason is copied into error
  // before the reset, since it may come from the handle being closed.
  bool fail(const std::string& reason) {
    error = "audio: " + path + ": " + reason;
    file.reset();
    return false;
  }
};

AudioFileWriter::AudioFileWriter(const std::string& path, int channels, int frequency, AudioFileFormat format)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->channels = channels;
  if (channels <= 0 || frequency <= 0) {
    impl_->fail("invalid format (" + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz)");
    return;
  }
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = frequency;
  info.format = sndfileFormat(format);
  if (!sf_format_check(&info)) {
    impl_->fail("the encoder cannot write " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
                " Hz in this format");
    return;
  }
  {
    // Held until sf_strerror(nullptr) has been read: that error is shared by the whole process,
    // and another open could overwrite it.
    std::lock_guard lock(sndFileOpenMutex());
    impl_->file.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!impl_->file) {
      impl_->fail(sf_strerror(nullptr));
      return;
    }
  }
  // Without clipping, libsndfile wraps a sample just above 1.0 round to -1.0
  // in integer formats: a loud click instead of a flattened peak.
  if (isIntegerFormat(format)) sf_command(impl_->file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioFileWriter::~AudioFileWriter() = default;
AudioFileWriter::AudioFileWriter(AudioFileWriter&&) noexcept = default;
AudioFileWriter& AudioFileWriter::operator=(AudioFileWriter&&) noexcept = default;

bool AudioFileWriter::isOpen() const { return impl_ && impl_->file != nullptr; }

const std::string& AudioFileWriter::error() const {
  // A moved-from writer has no Impl, so the returned reference needs a string that outlives the
  // call.
  static const std::string moved;
  return impl_ ? impl_->error : moved;
}

bool AudioFileWriter::write(std::span<const float> interleaved) {
  if (!isOpen()) return false;
  const auto channels = static_cast<std::size_t>(impl_->channels);
  // Five samples in stereo leave a remainder of 1 and end the file; eight make 4 frames. An open
  // file implies a positive channel count, so the division is defined.
  if (interleaved.size() % channels != 0) return impl_->fail("write of a partial frame");
  const auto frames = static_cast<sf_count_t>(interleaved.size() / channels);
  if (sf_writef_float(impl_->file.get(), interleaved.data(), frames) != frames) {
    return impl_->fail(sf_strerror(impl_->file.get()));
  }
  return true;
}

bool AudioFileWriter::close() {
  // Closing again after a success still reports success, although the handle is gone.
  if (impl_ && impl_->closed) return true;
  if (!isOpen()) return false;
  // sf_close flushes the encoder's last frames, so its result is the write's.
  const int result = sf_close(impl_->file.release());
  // The handle no longer exists here, so the message is looked up by number.
  if (result != SF_ERR_NO_ERROR) return impl_->fail(sf_error_number(result));
  impl_->closed = true;
  return true;
}

bool writeAudioFile(const std::string& path, const AudioClip& clip, AudioFileFormat format, std::string* error) {
  AudioFileWriter writer(path, clip.channels(), clip.frequency(), format);
  // If the constructor or the write failed, close is skipped and the writer already holds the
  // reason.
  const bool ok = writer.write(clip.data()) && writer.close();
  if (!ok && error) *error = writer.error();
  return ok;
}

}  // namespace platform
