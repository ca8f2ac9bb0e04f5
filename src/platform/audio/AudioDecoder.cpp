#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/audio/DecodeOptions.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/SegmentedDecoder.h"
#include "platform/audio/SndFileHandle.h"

// A long file whose codec seeks exactly is decoded in slices on several
// threads (SegmentedDecoder); everything else, and every file the parallel
// attempt refuses, goes through the sequential pass below.
//
// The sequential pass reads straight into the clip's final buffer, sized from
// the frame count the file reports. That count is exact for WAV, FLAC and Ogg,
// but for MP3 libsndfile estimates it from the bitrate and the encoder's
// padding, so the real stream may end a little early or run on. The buffer
// therefore gets a little slack, grows when the stream runs past it, and is
// cut to exactly the frames sf_readf_float delivered, so no zeroed tail of the
// estimate is ever taken for music.

namespace platform {
namespace {

// Frames per read call: large enough that the per-call overhead vanishes
// (about 1.5 s of 44.1 kHz audio), small enough that a cancelled request stops
// within a few milliseconds.
constexpr sf_count_t kBlockFrames = 1 << 16;
// Headroom over the reported count for an MP3 whose estimate is short.
constexpr sf_count_t kSlackFrames = 1 << 13;
// A claimed length beyond this is not trusted for the first allocation (a
// corrupt header must not make us reserve gigabytes); the buffer grows instead.
constexpr sf_count_t kMaxTrustedFrames = sf_count_t{1} << 28;
// AudioClip counts samples per channel in an int.
constexpr sf_count_t kMaxFrames = INT_MAX;
// libsndfile's internal SFE_BAD_FILE, which its public header does not name.
constexpr int kSndFileBadFile = 7;

void setError(const std::string& path, std::string_view reason, std::string* error) {
  if (error) *error = "audio: " + path + ": " + std::string(reason);
}

AudioClipPtr fail(const std::string& path, std::string_view reason, std::string* error) {
  setError(path, reason, error);
  return nullptr;
}

// Names what is wrong with the path before sf_open reports it vaguely (or,
// for a FIFO, blocks on it); empty when the path is a non-empty regular file.
std::string pathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return "no such file";
  if (ec) return ec.message();
  if (status.type() == fs::file_type::directory) return "is a directory";
  if (status.type() != fs::file_type::regular) return "not a regular file";
  const auto size = fs::file_size(path, ec);
  if (ec) return ec.message();
  if (size == 0) return "not an audio file";
  return {};
}

SndFileHandle open(const std::string& path, SF_INFO& info, std::string* error) {
  std::lock_guard lock(sndFileOpenMutex());
  SndFileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    // The path is known to be a readable regular file by now. libsndfile
    // still answers "File does not exist or is not a regular file" (its code
    // 7) when it picked a decoder by the extension and that decoder found no
    // audio, as for a text file named .mp3: to the player both mean the file
    // holds no music.
    const int code = sf_error(nullptr);
    if (code == SF_ERR_UNRECOGNISED_FORMAT || code == kSndFileBadFile) {
      fail(path, "not an audio file", error);
    } else {
      fail(path, sf_strerror(nullptr), error);
    }
  }
  return file;
}

// The sequential pass over an open file into data; false with *error set on
// failure.
bool readSequentially(const std::string& path, SNDFILE* file, const SF_INFO& info, std::stop_token stop,
                      std::vector<float>& data, std::string* error) {
  const auto channels = static_cast<std::size_t>(info.channels);
  const bool countKnown = info.frames > 0 && info.frames <= kMaxTrustedFrames;
  sf_count_t capacity = countKnown ? info.frames + kSlackFrames : kBlockFrames;
  data = allocateSamples(static_cast<std::size_t>(capacity) * channels);

  sf_count_t frames = 0;
  for (;;) {
    if (stop.stop_requested()) {
      setError(path, "cancelled", error);
      return false;
    }
    if (frames == capacity) {
      capacity += std::max(capacity / 2, kBlockFrames);
      data.resize(static_cast<std::size_t>(capacity) * channels);
    }
    const sf_count_t want = std::min(capacity - frames, kBlockFrames);
    const sf_count_t got = sf_readf_float(file, data.data() + static_cast<std::size_t>(frames) * channels, want);
    if (got <= 0) break;
    frames += got;
    if (frames > kMaxFrames) {
      setError(path, "too long (more than " + std::to_string(kMaxFrames) + " frames)", error);
      return false;
    }
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) {
    setError(path, sf_strerror(file), error);
    return false;
  }
  if (frames == 0) {
    setError(path, "no audio frames", error);
    return false;
  }

  data.resize(static_cast<std::size_t>(frames) * channels);
  // Growing by half can leave a third of the buffer unused; give that back.
  if (capacity - frames > std::max(frames / 8, kSlackFrames)) data.shrink_to_fit();
  return true;
}

}  // namespace

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error) {
  return decodeAudioFile(path, error, std::stop_token{}, DecodeOptions{});
}

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error, std::stop_token stop) {
  return decodeAudioFile(path, error, std::move(stop), DecodeOptions{});
}

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error, std::stop_token stop,
                             const DecodeOptions& options) {
  if (const std::string problem = pathProblem(path); !problem.empty()) return fail(path, problem, error);
  SF_INFO info{};
  SndFileHandle file = open(path, info, error);
  if (!file) return nullptr;
  if (info.channels <= 0 || info.samplerate <= 0) {
    return fail(
        path,
        "invalid format (" + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz)",
        error);
  }

  std::vector<float> data;
  int segments = segmentCountFor(info, options.threads);
  if (segments > 1) {
    SegmentedDecode parallel = decodeInSegments(path, info, segments, stop);
    if (parallel.status == SegmentedDecodeStatus::Cancelled) return fail(path, "cancelled", error);
    if (parallel.status == SegmentedDecodeStatus::Decoded) {
      data = std::move(parallel.samples);
    } else {
      segments = 1;
    }
  }
  if (segments == 1 && !readSequentially(path, file.get(), info, stop, data, error)) return nullptr;
  if (options.segmentsUsed) *options.segmentsUsed = segments;

  std::string name = std::filesystem::path(path).stem().string();
  return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(data));
}

}  // namespace platform
