#include "platform/audio/AudioDecoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>

#include "platform/audio/DecodeOptions.h"
#include "platform/audio/SampleVector.h"
#include "platform/audio/SongLimits.h"
#include "platform/audio/detail/SegmentedDecoder.h"
#include "platform/audio/detail/SndFileHandle.h"

// A long file whose codec seeks exactly is decoded in slices on several
// threads (SegmentedDecoder); everything else, and every file the parallel
// attempt refuses, goes through the sequential pass below.
//
// Nothing a file says about its length is trusted with memory. The frame
// count libsndfile reports is exact for WAV, FLAC and Ogg when the file is
// whole, but a damaged or crafted header can claim anything (a 2 MB FLAC that
// claims 2^28 frames), and for MP3 it is an estimate from the bitrate or from
// a Xing header that may lie. So:
// - a claim beyond the longest song (SongLimits.h) is refused before anything
//   is decoded, where the format's count is exact; for MP3 the decoding stops
//   as soon as it passes the limit;
// - below the limit the claim only sizes a SampleVector, whose pages are
//   reserved, not touched: memory follows the samples actually decoded, and a
//   file that claims an hour and holds five seconds costs five seconds;
// - the clip is cut to exactly the frames sf_readf_float delivered, so no
//   unwritten tail of the estimate is ever taken for music.
// Running out of memory is one file's failure, reported as such, never an
// exception that ends the batch.

namespace platform {
namespace {

// Frames per read call: large enough that the per-call overhead vanishes
// (about 1.5 s of 44.1 kHz audio), small enough that a cancelled request stops
// within a few milliseconds.
constexpr sf_count_t kBlockFrames = 1 << 16;
// Headroom over the reported count, so that a stream running on a little
// past its estimate does not move the buffer.
constexpr sf_count_t kSlackFrames = 1 << 13;
// An MP3 without a Xing header is estimated from its size and first bitrate,
// which for a VBR song can be 20 % short: reserve a quarter more (address
// space only) so the buffer is not moved, and so copied, for the common error.
constexpr sf_count_t kEstimateHeadroomDivisor = 4;
// libsndfile's internal SFE_BAD_FILE, which its public header does not name.
constexpr int kSndFileBadFile = 7;

void setError(const std::string& path, std::string_view reason, std::string* error) {
  if (error) *error = "audio: " + path + ": " + std::string(reason);
}

AudioClipPtr fail(const std::string& path, std::string_view reason, std::string* error) {
  setError(path, reason, error);
  return nullptr;
}

std::string lowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string systemReason(int code) {
  if (code == ENOENT) return "no such file";
  return lowerFirst(std::generic_category().message(code));
}

// libsndfile words a failed system call as "System error : Permission
// denied."; the player reads "permission denied", like every other reason.
std::string sndFileReason(const char* text) {
  std::string_view reason = text ? text : "unknown error";
  constexpr std::string_view kSystem = "System error : ";
  if (!reason.starts_with(kSystem)) return std::string(reason);
  reason.remove_prefix(kSystem.size());
  if (reason.ends_with('.')) reason.remove_suffix(1);
  return lowerFirst(std::string(reason));
}

// Names what is wrong with the path before sf_open reports it vaguely (or,
// for a FIFO, blocks on it); empty when the path is a readable, non-empty
// regular file. Opened without blocking, so a FIFO is only looked at.
std::string pathProblem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return systemReason(errno);
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  const int statError = errno;
  ::close(fd);
  if (!statted) return systemReason(statError);
  if (S_ISDIR(st.st_mode)) return "is a directory";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_size == 0) return "not an audio file";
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
      fail(path, sndFileReason(sf_strerror(nullptr)), error);
    }
  }
  return file;
}

bool isMpeg(const SF_INFO& info) { return (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG; }

// Whether the reported frame count is the file's own exact account of its
// length (which may still be a lie), rather than an estimate.
bool countIsExact(const SF_INFO& info) { return !isMpeg(info) && info.frames > 0 && info.frames < SF_COUNT_MAX; }

// How long a song may be, for one file's shape.
struct LengthLimit {
  int seconds;       // the longest song's time
  sf_count_t frames;  // the most frames a song of this shape may have

  LengthLimit(const SF_INFO& info, int longestSeconds)
      : seconds(longestSeconds), frames(maxSongFrames(info.channels, info.samplerate, longestSeconds)) {}
};

std::string duration(int seconds) {
  if (seconds % 60 == 0) return std::to_string(seconds / 60) + " minutes";
  return std::to_string(seconds) + " seconds";
}

// The time `frames` frames last, in the unit the limit is given in (whole
// minutes, or seconds): "101 minutes", or "over 60 minutes" for a part of a
// unit, so that a claim just past the limit never reads as the limit itself.
std::string durationOf(sf_count_t frames, int rate, int limitSeconds) {
  const bool minutes = limitSeconds % 60 == 0;
  const sf_count_t unit = sf_count_t{minutes ? 60 : 1} * rate;
  return std::string(frames % unit != 0 ? "over " : "") + std::to_string(frames / unit) +
         (minutes ? " minutes" : " seconds");
}

// Why a song of `frames` frames is more than the game takes; empty when it
// is not. A count from the header is only what the file claims (a 5-second
// file may claim an hour and a half), so the reason says so rather than
// calling the file long; a count of decoded frames is what the file holds.
std::string lengthProblem(const SF_INFO& info, const LengthLimit& limit, sf_count_t frames, bool claimed) {
  if (frames <= limit.frames) return {};
  const std::string longest = duration(limit.seconds);
  if (frames > sf_count_t{limit.seconds} * info.samplerate) {
    if (claimed) {
      return "its header claims " + durationOf(frames, info.samplerate, limit.seconds) +
             ", more than the longest song the game takes (" + longest + ")";
    }
    return "longer than " + longest + ", the longest song the game takes";
  }
  const std::string most = duration(static_cast<int>(limit.frames / info.samplerate / 60 * 60));
  const std::string shape = std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz";
  if (claimed) {
    return "its header claims " + durationOf(frames, info.samplerate, 60) + " of " + shape +
           ", more audio than the game takes for one song (" + most + " at most)";
  }
  return "too much audio for one song: with " + shape + " the game takes at most " + most;
}

// The first reservation for the sequential pass: the claim with its
// headroom, never more than the longest song and a block.
sf_count_t firstCapacity(const SF_INFO& info, sf_count_t ceiling) {
  if (info.frames <= 0 || info.frames >= SF_COUNT_MAX) return std::min(kBlockFrames, ceiling);
  sf_count_t claim = info.frames + kSlackFrames;
  if (!countIsExact(info)) claim += info.frames / kEstimateHeadroomDivisor;
  return std::clamp(claim, std::min(kBlockFrames, ceiling), ceiling);
}

// The sequential pass over an open file into data; false with *error set on
// failure.
bool readSequentially(const std::string& path, SNDFILE* file, const SF_INFO& info, const LengthLimit& limit,
                      std::stop_token stop, SampleVector& data, std::string* error) {
  const auto channels = static_cast<std::size_t>(info.channels);
  // One block past the limit shows that a stream runs on beyond it.
  const sf_count_t ceiling = limit.frames + kBlockFrames;
  sf_count_t capacity = firstCapacity(info, ceiling);
  try {
    data.reserve(static_cast<std::size_t>(capacity) * channels);
  } catch (const std::bad_alloc&) {
    // Even address space for the claim is short (strict overcommit, say):
    // start small and let the stream show how much it really holds.
    capacity = std::min(kBlockFrames, ceiling);
    data.reserve(static_cast<std::size_t>(capacity) * channels);
  }

  sf_count_t frames = 0;
  for (;;) {
    if (stop.stop_requested()) {
      setError(path, "cancelled", error);
      return false;
    }
    if (frames == capacity) {
      // Only an estimate that fell short gets here; the move copies the song once.
      capacity = std::min(capacity + std::max(capacity / 2, kBlockFrames), ceiling);
      data.reserve(static_cast<std::size_t>(capacity) * channels);
    }
    const sf_count_t want = std::min(capacity - frames, kBlockFrames);
    data.resize(static_cast<std::size_t>(frames + want) * channels);
    const sf_count_t got = sf_readf_float(file, data.data() + static_cast<std::size_t>(frames) * channels, want);
    if (got > 0) frames += got;
    data.resize(static_cast<std::size_t>(frames) * channels);
    if (got <= 0) break;
    if (const std::string problem = lengthProblem(info, limit, frames, false); !problem.empty()) {
      setError(path, problem, error);
      return false;
    }
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) {
    setError(path, sndFileReason(sf_strerror(file)), error);
    return false;
  }
  if (frames == 0) {
    setError(path, "no audio frames", error);
    return false;
  }
  // A claim far beyond the stream leaves a reservation larger than the song;
  // give the address space back when copying costs less than it frees.
  if (data.capacity() - data.size() > data.size()) data.shrink_to_fit();
  return true;
}

AudioClipPtr decode(const std::string& path, std::string* error, std::stop_token stop, const DecodeOptions& options) {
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
  const LengthLimit limit(info, options.longestSongSeconds);
  if (countIsExact(info)) {
    if (const std::string problem = lengthProblem(info, limit, info.frames, true); !problem.empty()) {
      return fail(path, problem, error);
    }
  }

  SampleVector data;
  int segments = segmentCountFor(info, options.threads, limit.frames);
  if (segments > 1) {
    SegmentedDecode parallel = decodeInSegments(path, info, segments, stop);
    if (parallel.status == SegmentedDecodeStatus::Cancelled) return fail(path, "cancelled", error);
    if (parallel.status == SegmentedDecodeStatus::Decoded) {
      data = std::move(parallel.samples);
    } else {
      segments = 1;
    }
  }
  if (segments == 1 && !readSequentially(path, file.get(), info, limit, stop, data, error)) return nullptr;
  if (options.segmentsUsed) *options.segmentsUsed = segments;

  std::string name = std::filesystem::path(path).stem().string();
  return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(data));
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
  try {
    return decode(path, error, std::move(stop), options);
  } catch (const std::bad_alloc&) {
    return fail(path, "not enough memory to decode", error);
  }
}

}  // namespace platform
