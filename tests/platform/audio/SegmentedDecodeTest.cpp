#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/DecodeOptions.h"
#include "support/TempDir.h"
#include "synth/SynthCommand.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Long enough to be decoded in slices: anything under 20 s stays sequential.
constexpr double kSongSeconds = 30;

// The first sample whose bits differ, or nothing when the spans are equal.
std::optional<std::size_t> firstDifference(std::span<const float> a, std::span<const float> b) {
  if (a.size() != b.size()) return std::min(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return i;
  }
  return std::nullopt;
}

AudioClipPtr decodeWith(const std::string& path, unsigned threads, int* segmentsUsed, std::string* error) {
  return decodeAudioFile(path, error, std::stop_token{}, DecodeOptions{threads, segmentsUsed});
}

class SegmentedDecode : public ::testing::TestWithParam<const char*> {};

TEST_P(SegmentedDecode, EqualsTheSequentialDecodeBitForBit) {
  TempDir dir;
  const std::string path = (dir.path() / GetParam()).string();
  std::string error;
  ASSERT_TRUE(beatclimb::synth::writeSynthSong(path, kSongSeconds, 7, &error)) << error;

  int used = 0;
  const AudioClipPtr reference = decodeWith(path, 1, &used, &error);
  ASSERT_NE(reference, nullptr) << error;
  ASSERT_EQ(used, 1);

  // Three slices put the seams in the middle of codec frames; eight is the
  // most the decoder uses.
  for (const unsigned threads : {2u, 3u, 8u}) {
    const AudioClipPtr clip = decodeWith(path, threads, &used, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(used, static_cast<int>(threads)) << "the file was not decoded in slices";
    EXPECT_EQ(clip->name(), reference->name());
    EXPECT_EQ(clip->channels(), reference->channels());
    EXPECT_EQ(clip->frequency(), reference->frequency());
    ASSERT_EQ(clip->samples(), reference->samples()) << threads << " threads";
    const std::optional<std::size_t> diff = firstDifference(clip->data(), reference->data());
    EXPECT_FALSE(diff) << threads << " threads: first difference at frame "
                       << *diff / static_cast<std::size_t>(clip->channels());
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SegmentedDecode, ::testing::Values("song.mp3", "song.flac", "song.ogg", "song.wav"),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).extension().string().substr(1);
                         });

// Overwrites the Xing (or Info) tag of a LAME-encoded MP3 so that no decoder
// finds it: the first frame then decodes as a short silence, and the length
// can only be estimated from the file size, which for a VBR song is far off.
void hideXingHeader(const std::filesystem::path& p) {
  std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
  std::vector<char> head(4096);
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  for (const std::string tag : {"Xing", "Info"}) {
    const auto at = std::search(head.begin(), head.end(), tag.begin(), tag.end());
    if (at == head.end()) continue;
    file.clear();
    file.seekp(std::distance(head.begin(), at));
    file.write("XXXX", 4);
    return;
  }
  FAIL() << "no Xing or Info tag in the first 4 KB of " << p;
}

// The header still announces the whole song; the stream stops at 60 %.
void truncate(const std::filesystem::path& p) {
  std::filesystem::resize_file(p, std::filesystem::file_size(p) * 6 / 10);
}

struct MisleadingMp3 {
  const char* name;
  void (*damage)(const std::filesystem::path&);
};
// What gtest shows of a case (in --gtest_list_tests too): its name, not its bytes.
void PrintTo(const MisleadingMp3& c, std::ostream* os) { *os << c.name; }

class SegmentedDecodeOfMisleadingMp3 : public ::testing::TestWithParam<MisleadingMp3> {};

TEST_P(SegmentedDecodeOfMisleadingMp3, FallsBackToTheSequentialDecode) {
  TempDir dir;
  const std::filesystem::path path = dir.path() / "song.mp3";
  std::string error;
  ASSERT_TRUE(beatclimb::synth::writeSynthSong(path.string(), kSongSeconds, 3, &error)) << error;
  GetParam().damage(path);

  int used = 0;
  const AudioClipPtr reference = decodeWith(path.string(), 1, &used, &error);
  ASSERT_NE(reference, nullptr) << error;
  const AudioClipPtr clip = decodeWith(path.string(), 4, &used, &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(used, 1) << "slices cut from a wrong frame count were accepted";
  ASSERT_EQ(clip->samples(), reference->samples());
  EXPECT_FALSE(firstDifference(clip->data(), reference->data()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentedDecodeOfMisleadingMp3,
                         ::testing::Values(MisleadingMp3{"NoXingHeader", hideXingHeader},
                                           MisleadingMp3{"Truncated", truncate}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SliceCount {
  const char* name;
  const char* file;
  double seconds;
  unsigned threads;
  int segments;
};
void PrintTo(const SliceCount& c, std::ostream* os) {
  *os << c.name << " (" << c.file << ", " << c.seconds << " s, " << c.threads
      << (c.threads == 1 ? " thread)" : " threads)");
}

class SegmentedDecodeSlices : public ::testing::TestWithParam<SliceCount> {};

TEST_P(SegmentedDecodeSlices, UsesAsManySlicesAsPays) {
  const SliceCount& c = GetParam();
  TempDir dir;
  const std::string path = (dir.path() / c.file).string();
  std::string error;
  ASSERT_TRUE(beatclimb::synth::writeSynthSong(path, c.seconds, 1, &error)) << error;
  int used = 0;
  ASSERT_NE(decodeWith(path, c.threads, &used, &error), nullptr) << error;
  EXPECT_EQ(used, c.segments);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentedDecodeSlices,
                         ::testing::Values(SliceCount{"OneThread", "song.wav", kSongSeconds, 1, 1},
                                           SliceCount{"TwoThreads", "song.wav", kSongSeconds, 2, 2},
                                           SliceCount{"ManyThreadsCappedAtEight", "song.wav", kSongSeconds, 15, 8},
                                           SliceCount{"ShortSong", "short.wav", 19, 8, 1},
                                           // Opus seeks land on the right sample, but the decoder only
                                           // converges on the sequential output after its pre-roll.
                                           SliceCount{"Opus", "song.opus", kSongSeconds, 8, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentedDecode, StopsWhenCancelled) {
  TempDir dir;
  const std::string path = (dir.path() / "song.wav").string();
  std::string error;
  ASSERT_TRUE(beatclimb::synth::writeSynthSong(path, kSongSeconds, 1, &error)) << error;
  std::stop_source stop;
  stop.request_stop();
  int used = 0;
  EXPECT_EQ(decodeAudioFile(path, &error, stop.get_token(), DecodeOptions{4, &used}), nullptr);
  EXPECT_EQ(error, "audio: " + path + ": cancelled");
}

}  // namespace
}  // namespace platform
