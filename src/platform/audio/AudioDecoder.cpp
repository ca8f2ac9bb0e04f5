#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/audio/SndFileHandle.h"

// Decoding reads straight into the clip's final buffer, sized from the frame
// count the file reports. That count is exact for WAV, FLAC and Ogg, but for
// MP3 libsndfile estimates it from the bitrate and the encoder's padding, so
// the real stream may end a little early or run on. The buffer therefore gets
// a little slack, grows when the stream runs past it, and is cut to exactly
// the frames sf_readf_float delivered, so no zeroed tail of the estimate is
// ever taken for music.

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

AudioClipPtr fail(const std::string& path, std::string_view reason, std::string* error) {
  if (error) *error = "audio: " + path + ": " + std::string(reason);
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

}  // namespace

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error) {
  return decodeAudioFile(path, error, std::stop_token{});
}

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error, std::stop_token stop) {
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

  const auto channels = static_cast<std::size_t>(info.channels);
  const bool countKnown = info.frames > 0 && info.frames <= kMaxTrustedFrames;
  sf_count_t capacity = countKnown ? info.frames + kSlackFrames : kBlockFrames;
  std::vector<float> data(static_cast<std::size_t>(capacity) * channels);

  sf_count_t frames = 0;
  for (;;) {
    if (stop.stop_requested()) return fail(path, "cancelled", error);
    if (frames == capacity) {
      capacity += std::max(capacity / 2, kBlockFrames);
      data.resize(static_cast<std::size_t>(capacity) * channels);
    }
    const sf_count_t want = std::min(capacity - frames, kBlockFrames);
    const sf_count_t got = sf_readf_float(file.get(), data.data() + static_cast<std::size_t>(frames) * channels, want);
    if (got <= 0) break;
    frames += got;
    if (frames > kMaxFrames) return fail(path, "too long (more than " + std::to_string(kMaxFrames) + " frames)", error);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) return fail(path, sf_strerror(file.get()), error);
  if (frames == 0) return fail(path, "no audio frames", error);

  data.resize(static_cast<std::size_t>(frames) * channels);
  // Growing by half can leave a third of the buffer unused; give that back.
  if (capacity - frames > std::max(frames / 8, kSlackFrames)) data.shrink_to_fit();

  std::string name = std::filesystem::path(path).stem().string();
  return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(data));
}

}  // namespace platform
