/*
 * Exercises the writer mainly by round trip: samples go out to a file in a temporary directory and
 * decodeAudioFile reads them back for comparison. A streaming writer is opened by its constructor,
 * fed interleaved blocks and closed before the file is decoded; writeAudioFile takes a whole clip
 * in one call. Refusals are checked through the boolean results and the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioFileWriter.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(AudioFileWriter, FormatFollowsTheExtension) {
  struct Case {
    const char* path;
    std::optional<AudioFileFormat> format;
  };
  // Letter case must not matter, and a bare "mp3" has no extension, so it yields no format just as
  // an unsupported one does.
  const Case cases[] = {
      {"a/song.wav", AudioFileFormat::WavPcm16},
      {"SONG.WAV", AudioFileFormat::WavPcm16},
      {"x.flac", AudioFileFormat::Flac},
      {"x.ogg", AudioFileFormat::OggVorbis},
      {"x.opus", AudioFileFormat::OggOpus},
      {"x.Mp3", AudioFileFormat::Mp3},
      {"x.aiff", std::nullopt},
      {"mp3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(audioFileFormatForPath(c.path), c.format) << c.path;
}

TEST(AudioFileWriter, WritesInBlocks) {
  TempDir dir;
  const std::string path = (dir.path() / "blocks.wav").string();
  AudioFileWriter writer(path, 2, 8000, AudioFileFormat::WavFloat);
  ASSERT_TRUE(writer.isOpen()) << writer.error();
  const std::vector<float> block = {0.25f, -0.25f, 0.5f, -0.5f};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.write(block));
  ASSERT_TRUE(writer.close()) << writer.error();
  EXPECT_TRUE(writer.close());  // closing again changes nothing

  const AudioClipPtr clip = decodeAudioFile(path, nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 6);
  // Each block holds two stereo frames, so three make 6 frames and 12 floats; indices 10 and 11
  // are left and right of the last frame.
  EXPECT_EQ(clip->data()[10], 0.5f);
  EXPECT_EQ(clip->data()[11], -0.5f);
}

TEST(AudioFileWriter, IntegerFormatsClipInsteadOfWrapping) {
  TempDir dir;
  const std::string path = (dir.path() / "loud.wav").string();
  // Wrapped to 16 bits, 1.5 would come back with its sign flipped; clipped, it lands within one
  // step or so of full scale, hence the tolerance.
  const AudioClip loud("loud", 1, 8000, std::vector<float>{1.5f, -1.5f, 0.5f});
  ASSERT_TRUE(writeAudioFile(path, loud, AudioFileFormat::WavPcm16));
  const AudioClipPtr clip = decodeAudioFile(path, nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->data()[0], 1.0f, 1e-3f);
  EXPECT_NEAR(clip->data()[1], -1.0f, 1e-3f);
  EXPECT_NEAR(clip->data()[2], 0.5f, 1e-3f);
}

TEST(AudioFileWriter, RefusalsNameTheFileAndTheReason) {
  TempDir dir;
  const std::string noFolder = (dir.path() / "missing" / "x.wav").string();
  AudioFileWriter intoNothing(noFolder, 2, 44100, AudioFileFormat::WavPcm16);
  EXPECT_FALSE(intoNothing.isOpen());
  // rfind from position 0 can match only at the start, making this a prefix test that leaves the
  // system's reason open.
  EXPECT_EQ(intoNothing.error().rfind("audio: " + noFolder + ": ", 0), 0u) << intoNothing.error();
  EXPECT_FALSE(intoNothing.write(std::vector<float>{0.0f, 0.0f}));
  EXPECT_FALSE(intoNothing.close());

  // Opus does not take 44100 Hz, so the rate alone causes this refusal.
  const std::string opus = (dir.path() / "x.opus").string();
  std::string error;
  EXPECT_FALSE(
      writeAudioFile(opus, AudioClip("x", 2, 44100, std::vector<float>{0.0f, 0.0f}), AudioFileFormat::OggOpus, &error));
  EXPECT_EQ(error.rfind("audio: " + opus + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("sample rate"), std::string::npos) << error;

  AudioFileWriter partial((dir.path() / "p.wav").string(), 2, 8000, AudioFileFormat::WavFloat);
  ASSERT_TRUE(partial.isOpen());
  // Three floats over two channels are one and a half frames.
  EXPECT_FALSE(partial.write(std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_NE(partial.error().find("partial frame"), std::string::npos);
}

}  // namespace
}  // namespace platform
