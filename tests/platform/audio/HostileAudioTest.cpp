#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioFileWriter.h"
#include "platform/audio/DecodeOptions.h"
#include "platform/audio/support/TestSignal.h"
#include "platform/core/LargeBufferAllocator.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

// Files that lie about their length: made here from a short tone through our
// own writer, then one header field patched, as a damaged or crafted file
// would carry it.

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::PeakMemory;
using testing_support::TempDir;
using testing_support::toneClip;

constexpr int kRate = 44100;  // Hz
// MPEG layer III: samples per frame, and the encoder's padding either side.
constexpr int kMp3Frame = 1152;
constexpr int kMp3FrameSlack = 2 * kMp3Frame;
// The most a lying file may cost: far above what the honest files decode to
// (a few MB), far below what believing the claim costs (claimedBytes, 1.3
// GB and more). The claim may reserve address space, never memory, but
// AddressSanitizer writes shadow memory for a reservation too, an eighth of
// its size.
std::size_t memoryBound(std::size_t claimedBytes) {
  std::size_t bound = std::size_t{96} << 20;
#if defined(__SANITIZE_ADDRESS__)
  bound += claimedBytes / 8;
#else
  (void)claimedBytes;
#endif
  return bound;
}

std::vector<char> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void putBigEndian32(std::vector<char>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

std::uint32_t bigEndian32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// A FLAC file opens with "fLaC" and its STREAMINFO block (a 4-byte block
// header, then 10 bytes of block and frame sizes, 20 bits of rate, 3 of
// channels, 5 of bit depth and 36 of total samples).
void claimFlacFrames(const fs::path& p, std::uint64_t frames) {
  std::vector<char> b = readBytes(p);
  ASSERT_GT(b.size(), 42u);
  ASSERT_EQ(std::string(b.data(), 4), "fLaC");
  ASSERT_EQ(b[4] & 0x7F, 0) << "STREAMINFO must come first";
  constexpr std::size_t at = 8 + 13;
  b[at] = static_cast<char>((b[at] & 0xF0) | static_cast<int>((frames >> 32) & 0x0F));
  putBigEndian32(b, at + 1, static_cast<std::uint32_t>(frames));
  writeBytes(p, b);
}

// LAME puts a Xing (or Info) header into the first frame: the tag, 32 bits
// of flags, then (flag 1) the stream's frame count.
void claimMp3Frames(const fs::path& p, std::uint32_t mpegFrames) {
  std::vector<char> b = readBytes(p);
  const std::string text(b.begin(), b.end());
  std::size_t at = text.find("Xing");
  if (at == std::string::npos) at = text.find("Info");
  ASSERT_NE(at, std::string::npos) << "no Xing header to patch";
  ASSERT_TRUE(bigEndian32(b, at + 4) & 1) << "the Xing header carries no frame count";
  putBigEndian32(b, at + 8, mpegFrames);
  writeBytes(p, b);
}

fs::path writeTone(const TempDir& dir, const char* name, int channels, int frames, AudioFileFormat format) {
  const fs::path p = dir.path() / name;
  std::string error;
  EXPECT_TRUE(writeAudioFile(p.string(), toneClip(channels, kRate, frames), format, &error)) << error;
  return p;
}

AudioClipPtr decodeWith(const fs::path& p, unsigned threads, std::string* error,
                        int longestSongSeconds = kLongestSongSeconds) {
  DecodeOptions options;
  options.threads = threads;
  options.longestSongSeconds = longestSongSeconds;
  return decodeAudioFile(p.string(), error, std::stop_token{}, options);
}

struct TooLong {
  const char* name;
  std::uint64_t claimedFrames;
  const char* reason;
};
// What gtest shows of a case (in --gtest_list_tests too): its name, not its bytes.
void PrintTo(const TooLong& c, std::ostream* os) { *os << c.name << " (" << c.claimedFrames << " frames)"; }

class LongClaim : public ::testing::TestWithParam<TooLong> {};

TEST_P(LongClaim, IsRefusedBeforeAnythingIsDecoded) {
  // FLAC counts its frames exactly, so a claim past the limit is taken at its
  // word and refused up front: 2^28 frames are 101 minutes at 44.1 kHz, and
  // 100 million frames of 8 channels are more samples than an hour of stereo.
  const TooLong& c = GetParam();
  TempDir dir;
  const fs::path p = writeTone(dir, "claims.flac", 8, kRate / 2, AudioFileFormat::Flac);
  claimFlacFrames(p, c.claimedFrames);
  std::string error;
  EXPECT_EQ(decodeAudioFile(p.string(), &error), nullptr);
  EXPECT_EQ(error, "audio: " + p.string() + ": " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, LongClaim,
    ::testing::Values(
        // What is known is the claim, not the length: the file holds half a second.
        TooLong{"PastTheHour", std::uint64_t{1} << 28,
                "its header claims over 101 minutes, more than the longest song the game takes (60 minutes)"},
        TooLong{"JustPastTheHour", std::uint64_t{60} * 60 * kRate + 1,
                "its header claims over 60 minutes, more than the longest song the game takes (60 minutes)"},
        TooLong{"MoreSamplesThanAnHourOfStereo", 100'000'000,
                "its header claims over 37 minutes of 8 channels at 44100 Hz, more audio than the game takes for "
                "one song (16 minutes at most)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sequentially and with the parallel decoder's attempt (which must find out
// that the stream ends early and give way).
class LyingHeader : public ::testing::TestWithParam<unsigned> {};

TEST_P(LyingHeader, FlacCostsTheMemoryOfWhatItHolds) {
  TempDir dir;
  const fs::path honest = writeTone(dir, "honest.flac", 8, kRate, AudioFileFormat::Flac);
  const fs::path liar = dir.path() / "liar.flac";
  fs::copy_file(honest, liar);
  // 15 minutes of 8 channels: 1.3 GB of samples, were the claim believed.
  constexpr std::uint64_t kClaim = 40'000'000;
  claimFlacFrames(liar, kClaim);

  std::string error;
  const AudioClipPtr reference = decodeWith(honest, 1, &error);
  ASSERT_NE(reference, nullptr) << error;
  PeakMemory peak;
  if (!peak.reset()) GTEST_SKIP() << "no peak-memory reset on this system";
  const AudioClipPtr clip = decodeWith(liar, GetParam(), &error);
  const auto rise = peak.rise();
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->samples(), kRate);
  EXPECT_TRUE(std::equal(clip->data().begin(), clip->data().end(), reference->data().begin(), reference->data().end()));
  ASSERT_TRUE(rise);
  EXPECT_LT(*rise, memoryBound(kClaim * 8 * sizeof(float)));
}

TEST_P(LyingHeader, Mp3CostsTheMemoryOfWhatItHolds) {
  TempDir dir;
  const fs::path honest = writeTone(dir, "honest.mp3", 2, kRate, AudioFileFormat::Mp3);
  const fs::path liar = dir.path() / "liar.mp3";
  fs::copy_file(honest, liar);
  // 230,000 MPEG frames are 100 minutes: 2.1 GB of stereo, were the claim
  // believed. (The reservation stops at the longest song, 1.3 GB.)
  claimMp3Frames(liar, 230'000);
  constexpr std::size_t kReservedBytes = std::size_t{kLongestSongSeconds} * kRate * 2 * sizeof(float);

  std::string error;
  const AudioClipPtr reference = decodeWith(honest, 1, &error);
  ASSERT_NE(reference, nullptr) << error;
  PeakMemory peak;
  if (!peak.reset()) GTEST_SKIP() << "no peak-memory reset on this system";
  const AudioClipPtr clip = decodeWith(liar, GetParam(), &error);
  const auto rise = peak.rise();
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_NEAR(clip->samples(), reference->samples(), kMp3FrameSlack);
  ASSERT_TRUE(rise);
  EXPECT_LT(*rise, memoryBound(kReservedBytes));
}

INSTANTIATE_TEST_SUITE_P(Threads, LyingHeader, ::testing::Values(1u, 8u),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST(HostileAudio, DecodingStopsOnceTheStreamPassesTheLongestSong) {
  // With the limit at 2 s, a 5-s song is too long: a WAV says so in its
  // header (and is refused for that claim), an MP3 only shows it while it is
  // decoded.
  TempDir dir;
  const struct {
    const char* name;
    AudioFileFormat format;
    const char* reason;
  } cases[] = {
      {"song.wav", AudioFileFormat::WavPcm16,
       "its header claims 5 seconds, more than the longest song the game takes (2 seconds)"},
      {"song.mp3", AudioFileFormat::Mp3, "longer than 2 seconds, the longest song the game takes"},
  };
  for (const auto& c : cases) {
    const fs::path p = writeTone(dir, c.name, 2, 5 * kRate, c.format);
    std::string error;
    EXPECT_EQ(decodeWith(p, 1, &error, 2), nullptr) << c.name;
    EXPECT_EQ(error, "audio: " + p.string() + ": " + c.reason);
    EXPECT_NE(decodeWith(p, 1, &error, 6), nullptr) << error;
  }
}

TEST(HostileAudio, RunningOutOfMemoryFailsOnlyThatFile) {
  // Through the request as the game loads songs: the worker thread reports
  // the failure instead of ending the process, and the next song decodes.
  TempDir dir;
  const fs::path p = writeTone(dir, "song.wav", 2, kRate, AudioFileFormat::WavPcm16);
  {
    const LargeBlock::FailAbove noMemory(0);
    std::string error;
    EXPECT_EQ(decodeWith(p, 1, &error), nullptr);
    EXPECT_EQ(error, "audio: " + p.string() + ": not enough memory to decode");

    AudioClipRequest request("file://" + p.string(), AudioType::WAV);
    request.send();
    while (!request.isDone()) std::this_thread::yield();
    EXPECT_FALSE(request.succeeded());
    EXPECT_EQ(request.error(), "audio: " + p.string() + ": not enough memory to decode");
  }
  std::string error;
  EXPECT_NE(decodeWith(p, 1, &error), nullptr) << error;
}

}  // namespace
}  // namespace platform
