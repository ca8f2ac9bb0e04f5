#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioFileWriter.h"
#include "platform/audio/support/TestSignal.h"
#include "support/TempDir.h"
#include "support/WithoutPrivileges.h"

namespace platform {
namespace {

using testing_support::channelRms;
using testing_support::TempDir;
using testing_support::toneClip;

struct RoundTrip {
  const char* file;
  AudioFileFormat format;
  int rate;
  int frameTolerance;    // lossy codecs pad to whole codec frames
  float valueTolerance;  // < 0: lossy, compare loudness instead of samples
};
// What gtest shows of a case (in --gtest_list_tests too): its file, not its bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.file; }

// An MPEG layer III frame holds 1152 samples; the encoder's delay and padding
// are at most about two of them when the decoder cannot trim them.
constexpr int kMp3FrameSlack = 2 * 1152;

class AudioDecoderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(AudioDecoderRoundTrip, DecodesWhatTheWriterWrote) {
  const RoundTrip& c = GetParam();
  TempDir dir;
  const std::string path = (dir.path() / c.file).string();
  const int frames = c.rate;  // one second
  const AudioClip source = toneClip(2, c.rate, frames);
  std::string error;
  ASSERT_TRUE(writeAudioFile(path, source, c.format, &error)) << error;

  const AudioClipPtr clip = decodeAudioFile(path, &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), c.rate);
  EXPECT_LE(std::abs(clip->samples() - frames), c.frameTolerance) << clip->samples();
  ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()) * 2);

  if (c.valueTolerance >= 0) {
    for (std::size_t i = 0; i < source.data().size(); ++i) {
      ASSERT_NEAR(clip->data()[i], source.data()[i], c.valueTolerance) << "sample " << i;
    }
  } else {
    // Away from the codec's start-up, each channel keeps its tone's loudness
    // (0.5 / sqrt 2) and the channels are not swapped or mixed.
    const int window = c.rate / 2;
    for (int ch = 0; ch < 2; ++ch) {
      EXPECT_NEAR(channelRms(clip->data(), 2, ch, c.rate / 4, window), 0.3536, 0.05) << "channel " << ch;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioDecoderRoundTrip,
                         ::testing::Values(RoundTrip{"float.wav", AudioFileFormat::WavFloat, 44100, 0, 0.0f},
                                           RoundTrip{"pcm16.wav", AudioFileFormat::WavPcm16, 22050, 0, 1.0f / 16384},
                                           RoundTrip{"lossless.flac", AudioFileFormat::Flac, 48000, 0, 1.0f / 16384},
                                           RoundTrip{"vorbis.ogg", AudioFileFormat::OggVorbis, 44100, 0, -1},
                                           RoundTrip{"opus.opus", AudioFileFormat::OggOpus, 48000, 960, -1},
                                           RoundTrip{"song.mp3", AudioFileFormat::Mp3, 44100, kMp3FrameSlack, -1}),
                         [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

TEST(AudioDecoder, Mp3EndsWithTheMusicNotWithPadding) {
  // The decoder sizes its buffer from libsndfile's length estimate, which for
  // MP3 can overshoot; anything kept beyond the frames actually read would be
  // a run of silence at the end of the song.
  TempDir dir;
  const std::string path = (dir.path() / "long.mp3").string();
  const int frames = 44100 * 5;
  ASSERT_TRUE(writeAudioFile(path, toneClip(2, 44100, frames), AudioFileFormat::Mp3));
  std::string error;
  const AudioClipPtr clip = decodeAudioFile(path, &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_LE(std::abs(clip->samples() - frames), kMp3FrameSlack);
  // The tone runs to the last source frame, so only the encoder's trailing
  // padding (well under one codec frame of 1152) may be quiet.
  const int tail = 1152;
  const int lastTone = std::min(clip->samples(), frames) - tail;
  EXPECT_GT(channelRms(clip->data(), 2, 0, lastTone - tail, tail), 0.25);
  int trailingQuiet = 0;
  for (int n = clip->samples() - 1; n >= 0 && std::abs(clip->data()[static_cast<std::size_t>(n) * 2]) < 1e-3f; --n) {
    ++trailingQuiet;
  }
  EXPECT_LT(trailingQuiet, 2 * 1152);
}

TEST(AudioDecoder, TruncatedMp3KeepsOnlyWhatIsThere) {
  // The file's header still announces the full length; the stream ends at
  // about half of it, and so must the clip.
  TempDir dir;
  const std::filesystem::path whole = dir.path() / "whole.mp3";
  const std::filesystem::path half = dir.path() / "half.mp3";
  const int frames = 44100 * 4;
  ASSERT_TRUE(writeAudioFile(whole.string(), toneClip(2, 44100, frames), AudioFileFormat::Mp3));
  std::filesystem::copy_file(whole, half);
  std::filesystem::resize_file(half, std::filesystem::file_size(whole) / 2);

  std::string error;
  const AudioClipPtr clip = decodeAudioFile(half.string(), &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_NEAR(clip->samples(), frames / 2, 44100 / 10);
  ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()) * 2);
  EXPECT_GT(channelRms(clip->data(), 2, 0, clip->samples() - 2 * 1152, 1152), 0.25);
}

TEST(AudioDecoder, MonoKeepsOneChannel) {
  TempDir dir;
  const std::string path = (dir.path() / "mono.wav").string();
  const AudioClip source = toneClip(1, 8000, 800);
  ASSERT_TRUE(writeAudioFile(path, source, AudioFileFormat::WavFloat));
  const AudioClipPtr clip = decodeAudioFile(path, nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), 800);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
}

struct BrokenFile {
  const char* name;
  const char* reason;
  void (*make)(const std::filesystem::path&);
};
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name << " (" << c.reason << ")"; }

class AudioDecoderFailure : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(AudioDecoderFailure, NamesTheFileAndTheReason) {
  const BrokenFile& c = GetParam();
  TempDir dir;
  const std::filesystem::path path = dir.path() / c.name;
  c.make(path);
  std::string error;
  EXPECT_EQ(decodeAudioFile(path.string(), &error), nullptr);
  EXPECT_EQ(error, "audio: " + path.string() + ": " + c.reason);
  EXPECT_EQ(decodeAudioFile(path.string(), nullptr), nullptr);  // no error slot: still just null
}

void writeText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioDecoderFailure,
    ::testing::Values(
        BrokenFile{"missing.mp3", "no such file", [](const std::filesystem::path&) {}},
        BrokenFile{"folder.mp3", "is a directory",
                   [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        BrokenFile{"pipe.mp3", "not a regular file",  // looked at without opening it for reading, which would block
                   [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        BrokenFile{"notes.mp3", "not an audio file",
                   [](const std::filesystem::path& p) { writeText(p, "These are my notes, not a song.\n"); }},
        BrokenFile{"empty.mp3", "not an audio file", [](const std::filesystem::path& p) { writeText(p, ""); }},
        BrokenFile{"headeronly.wav", "no audio frames",
                   [](const std::filesystem::path& p) {
                     ASSERT_TRUE(writeAudioFile(p.string(), AudioClip("x", 2, 44100, std::vector<float>{}),
                                                AudioFileFormat::WavPcm16));
                   }}),
    [](const auto& info) { return std::filesystem::path(info.param.name).stem().string(); });

TEST(AudioDecoder, NamesAMissingPermissionAsSuch) {
  TempDir dir;
  const std::string path = (dir.path() / "locked.wav").string();
  ASSERT_TRUE(writeAudioFile(path, toneClip(2, 8000, 800), AudioFileFormat::WavPcm16));
  std::filesystem::permissions(path, std::filesystem::perms::none);
  // Root reads files of any mode: then the check runs as nobody.
  testing_support::withoutPrivileges(path, [&] {
    std::string error;
    return decodeAudioFile(path, &error) == nullptr && error == "audio: " + path + ": permission denied";
  });
}

TEST(AudioDecoder, StopsWhenCancelled) {
  TempDir dir;
  const std::string path = (dir.path() / "song.wav").string();
  ASSERT_TRUE(writeAudioFile(path, toneClip(2, 8000, 8000), AudioFileFormat::WavPcm16));
  std::stop_source stop;
  stop.request_stop();
  std::string error;
  EXPECT_EQ(decodeAudioFile(path, &error, stop.get_token()), nullptr);
  EXPECT_EQ(error, "audio: " + path + ": cancelled");
}

}  // namespace
}  // namespace platform
