#include "platform/audio/detail/SegmentedDecoder.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/audio/SampleVector.h"
#include "platform/audio/detail/MemoryFileCursor.h"
#include "platform/audio/detail/SndFileHandle.h"
#include "platform/core/SystemInfo.h"

// Decoding an MP3 song is by far the longest step of preparing a level, and
// it is one thread's work: each MPEG frame depends on the one before. So the
// file is cut into K equal slices of frames, and K threads each open it, seek
// to their slice and decode it straight into its place in one buffer.
//
// The result must be the sequential decode, bit for bit: the analysis and
// with it the level must not depend on the core count. Three things could
// break that, and each is checked rather than assumed:
//
// - An inexact seek. mpg123 seeks sample-exactly (it walks the frame headers
//   from the start and decodes the two frames before the target to refill
//   its bit reservoir and filter banks), and so do the PCM, FLAC and Vorbis
//   decoders; but that is a property of the library versions at hand, not a
//   promise. So every worker but the first starts kLeadFrames early, and
//   those lead frames must equal, bit for bit, what its neighbour decoded
//   there. A fuzzy seek, a misplaced one or a codec still warming up fails
//   the comparison.
// - A wrong frame count. The slices are cut from the count libsndfile
//   reports, which for an MP3 without a Xing/LAME header is only an estimate
//   from the file size (for a VBR song it can be 20 % off), and a truncated
//   file still claims its full length. The last worker therefore first checks
//   that the stream ends exactly there, before it decodes anything, and every
//   worker must get exactly its slice.
// - A decoding error part-way. Any short read or error flag refuses the
//   parallel result.
//
// A refusal sends the caller back to the sequential decode, which then
// produces whatever the file really holds (and the error, if any): the
// parallel path can be wasted work, never a different answer. The early end
// check keeps the waste small for the common case of a count that is off.
//
// The shared buffer is sized from the count before any worker has checked
// it, but it is a SampleVector: sizing reserves its pages without touching
// them, so a count the stream does not bear out (a crafted FLAC claiming an
// hour in a 2 MB file) costs memory only for what the workers decoded before
// they found out. Counts beyond the longest song never get here.
//
// Seeking an MP3 through libsndfile walks every frame header from the start
// of the file, with two small reads per frame: from disk that is some 15 ms
// to reach the end of a 4-minute song, and the last worker would start late
// by as much. So an MP3 file is read into memory once and each worker reads
// it through a cursor of its own, which makes the walk a fraction of a
// millisecond. Other codecs seek by bisection or arithmetic and read from disk.

namespace platform {
namespace {

// Below this a file decodes sequentially in a few tens of milliseconds; the
// thread start-up and the seeks would eat most of the gain.
constexpr int kMinSeconds = 20;
// Beyond about eight slices the gain is small and the start-up (threads,
// opens, seeks, the seam leads) and the contention for memory grow; eight
// slices decode a 215-s MP3 in about a quarter of the sequential time.
constexpr unsigned kMaxSegments = 8;
// An MP3 file up to this size is read into memory once and shared by the
// workers (a 4-minute song at 320 kbit/s is under 10 MB); a larger one is
// opened from disk by each.
constexpr std::uintmax_t kMaxSharedBytes = std::uintmax_t{64} << 20;
// Frames each worker but the first decodes before its slice and compares
// with its neighbour's: four MPEG layer III frames. mpg123 needs one earlier
// frame for the bit reservoir and one for the filter banks; a decode that
// still differs after four frames is not warming up but wrong.
constexpr sf_count_t kLeadFrames = 4 * 1152;
// Frames per read call; the stop token and the other workers' failures are
// looked at between calls.
constexpr sf_count_t kBlockFrames = 1 << 16;

// Codecs whose decoders libsndfile seeks exactly by construction. Others
// decode sequentially: ADPCM, ALAC and the like are rare, and Opus, although
// its seeks came out bit-exact on our songs, only reaches the sequential
// output by converging after its pre-roll (its band energies are predicted
// from frame to frame), which no lead check of finite length can prove.
bool seeksExactly(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
      return true;
    default:
      return false;
  }
}

bool isMpeg(int format) { return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG; }

// The file's bytes, or nothing when it is too large or cannot be read (the
// workers then open it from disk).
std::vector<char> readSmallFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxSharedBytes) return {};
  std::vector<char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

struct Segment {
  sf_count_t begin = 0;  // first frame of the slice
  sf_count_t end = 0;    // one past its last
  sf_count_t lead = 0;   // frames decoded before begin, for the seam check
  std::vector<float> leadSamples;
};

class SegmentJob {
 public:
  SegmentJob(const std::string& path, const SF_INFO& info, int segments, std::stop_token stop)
      : path_(path), info_(info), channels_(static_cast<std::size_t>(info.channels)), stop_(std::move(stop)) {
    segments_.resize(static_cast<std::size_t>(segments));
    for (std::size_t k = 0; k < segments_.size(); ++k) {
      Segment& s = segments_[k];
      s.begin = info.frames * static_cast<sf_count_t>(k) / segments;
      s.end = info.frames * static_cast<sf_count_t>(k + 1) / segments;
      if (k > 0) {
        s.lead = std::min(kLeadFrames, s.begin - segments_[k - 1].begin);
        s.leadSamples.resize(static_cast<std::size_t>(s.lead) * channels_);
      }
    }
  }

  SegmentedDecode run() {
    if (isMpeg(info_.format)) fileBytes_ = readSmallFile(path_);
    try {
      // Only reserved: the pages fill as the workers write their slices, so
      // a count that the stream does not bear out costs no memory before the
      // workers find out.
      samples_.resize(static_cast<std::size_t>(info_.frames) * channels_);
    } catch (const std::bad_alloc&) {
      return {};  // the sequential pass grows its buffer with the stream instead
    }
    std::vector<char> done(segments_.size(), 0);  // not vector<bool>: each thread writes its own element
    {
      std::vector<std::jthread> workers;
      workers.reserve(segments_.size());
      try {
        for (std::size_t k = 0; k < segments_.size(); ++k) {
          workers.emplace_back([this, k, &done] { done[k] = decode(k); });
        }
      } catch (const std::system_error&) {
        abandon();  // out of threads: the ones started stop, the file decodes sequentially
      }
    }  // joins the workers
    if (stop_.stop_requested()) return {SegmentedDecodeStatus::Cancelled, {}};
    if (std::find(done.begin(), done.end(), 0) != done.end()) return {};
    if (!seamsAgree()) return {};
    return {SegmentedDecodeStatus::Decoded, std::move(samples_)};
  }

 private:
  void abandon() { abandoned_.store(true, std::memory_order_relaxed); }
  bool shouldStop() const { return abandoned_.load(std::memory_order_relaxed) || stop_.stop_requested(); }

  // Runs on worker k's thread; false (after telling the others) when the
  // slice could not be decoded exactly as counted. Nothing may escape a
  // worker's thread: that would end the process, and with it every other
  // song of a batch.
  bool decode(std::size_t k) noexcept {
    bool ok = false;
    try {
      ok = decodeSlice(k);
    } catch (...) {
      ok = false;
    }
    if (!ok) abandon();
    return ok;
  }

  bool decodeSlice(std::size_t k) {
    if (shouldStop()) return false;
    SF_INFO info{};
    MemoryFileCursor cursor{fileBytes_};  // outlives file, which reads through it
    SndFileHandle file;
    if (!fileBytes_.empty()) {
      file = openFromMemory(cursor, info);
    } else {
      std::lock_guard lock(sndFileOpenMutex());
      file.reset(sf_open(path_.c_str(), SFM_READ, &info));
    }
    // A file replaced between the opens is no longer the one that was planned;
    // bytes in memory that libsndfile reads differently from the file are not
    // the same stream either.
    if (!file || info.frames != info_.frames || info.channels != info_.channels ||
        info.samplerate != info_.samplerate || info.format != info_.format) {
      return false;
    }
    SNDFILE* f = file.get();
    Segment& s = segments_[k];
    if (k + 1 == segments_.size() && !endsWhereCounted(f)) return false;
    const sf_count_t from = s.begin - s.lead;
    if (sf_seek(f, from, SEEK_SET) != from) return false;
    if (!readExactly(f, s.leadSamples.data(), s.lead)) return false;
    float* slice = samples_.data() + static_cast<std::size_t>(s.begin) * channels_;
    if (!readExactly(f, slice, s.end - s.begin)) return false;
    return sf_error(f) == SF_ERR_NO_ERROR;
  }

  // True when the stream holds exactly info_.frames frames: the last one can
  // be read and nothing after it.
  bool endsWhereCounted(SNDFILE* f) const {
    const sf_count_t last = info_.frames - 1;
    if (sf_seek(f, last, SEEK_SET) != last) return false;
    std::vector<float> probe(2 * channels_);
    return sf_readf_float(f, probe.data(), 2) == 1;
  }

  bool readExactly(SNDFILE* f, float* out, sf_count_t frames) const {
    sf_count_t read = 0;
    while (read < frames) {
      if (shouldStop()) return false;
      const sf_count_t want = std::min(frames - read, kBlockFrames);
      const sf_count_t got = sf_readf_float(f, out + static_cast<std::size_t>(read) * channels_, want);
      if (got != want) return false;
      read += got;
    }
    return true;
  }

  bool seamsAgree() const {
    for (std::size_t k = 1; k < segments_.size(); ++k) {
      const Segment& s = segments_[k];
      const float* neighbour = samples_.data() + static_cast<std::size_t>(s.begin - s.lead) * channels_;
      // Bytes, not values: bit-identical is the claim, and -0.0 == 0.0.
      if (std::memcmp(neighbour, s.leadSamples.data(), s.leadSamples.size() * sizeof(float)) != 0) return false;
    }
    return true;
  }

  const std::string& path_;
  const SF_INFO info_;
  const std::size_t channels_;
  const std::stop_token stop_;
  std::vector<char> fileBytes_;  // the whole file, when the workers share it
  SampleVector samples_;
  std::vector<Segment> segments_;
  std::atomic<bool> abandoned_{false};
};

}  // namespace

int segmentCountFor(const SF_INFO& info, unsigned threads, sf_count_t maxFrames) {
  if (threads == 0) threads = usableProcessors();
  if (threads < 2 || !info.seekable || info.channels <= 0 || info.samplerate <= 0) return 1;
  if (info.frames < sf_count_t{kMinSeconds} * info.samplerate) return 1;
  if (info.frames > maxFrames) return 1;
  if (!seeksExactly(info.format)) return 1;
  return static_cast<int>(std::min(threads, kMaxSegments));
}

SegmentedDecode decodeInSegments(const std::string& path, const SF_INFO& info, int segments, std::stop_token stop) {
  if (segments < 2) return {};
  SegmentJob job(path, info, segments, std::move(stop));
  return job.run();
}

}  // namespace platform
