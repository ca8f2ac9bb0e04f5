/*
 * Calls the synthesiser's command in the test process and judges it by its exit code, the text it
 * prints and the files it leaves. Each test passes arguments through run(), which captures both
 * streams, and works in its own temporary folder. The codes expected are 0 for success, 2 for bad
 * usage and 1 for a file that can't be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "support/TempDir.h"
#include "synth/DemoSongBook.h"
#include "synth/SynthCommand.h"

namespace beatclimb::synth {
namespace {

using testing_support::TempDir;

struct CommandResult {
  int code;
  std::string out;
  std::string err;
};

CommandResult run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runSynthCommand(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(SynthCommand, WritesTheFormatTheExtensionNames) {
  TempDir dir;
  for (const char* name : {"demo.wav", "demo.flac", "demo.ogg", "demo.mp3"}) {
    const std::string path = (dir.path() / name).string();
    const CommandResult r = run({"--seconds", "3", "--seed", "5", path});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string error;
    const auto clip = platform::decodeAudioFile(path, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 2) << name;
    EXPECT_EQ(clip->frequency(), 44100) << name;
    // The tolerance is 0.06 s, or 2646 samples at 44100 Hz, because a lossy format may decode to
    // slightly more or less than was encoded.
    EXPECT_NEAR(clip->length(), 3.0f, 0.06f) << name;
  }
}

TEST(SynthCommand, RefusesBadUsage) {
  TempDir dir;
  const std::string out = (dir.path() / "x.wav").string();
  // Apart from the empty list, the lone --seconds and the .aiff path, the cases name the same
  // output file, so one check after the loop covers them.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--seconds", "0", out},
      {"--seconds", "abc", out},
      {"--seconds", "nan", out},
      {"--seed", "-1", out},
      {"--seconds"},
      {(dir.path() / "x.aiff").string()},
      {out, "extra.wav"},
      {"--loud", out},
      {"--demo", "No Such Song", out},
      {"--demo", "Neon Stairs", "--seconds", "30", out},
      {"--seed", "2", "--demo", "Neon Stairs", out},
      {"--list-demos", out},
  };
  for (const auto& args : cases) {
    const CommandResult r = run(args);
    EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(r.err.empty());
  }
  // Arguments must be refused before the output is opened; even an empty file left behind fails
  // here.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(SynthCommand, ListsTheDemoSongsAndNamesThemWhenOneIsMissing) {
  const CommandResult list = run({"--list-demos"});
  ASSERT_EQ(list.code, 0);
  std::string titles;
  for (const DemoSong& song : DemoSongBook::songs()) titles += std::string(song.title) + "\n";
  EXPECT_EQ(list.out, titles);

  TempDir dir;
  // Only the first word of the title Neon Stairs, so a partial title has to be refused as well.
  const CommandResult missing = run({"--demo", "Neon", (dir.path() / "x.ogg").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find(titles), std::string::npos) << missing.err;
}

TEST(SynthCommand, ReportsAFileItCannotWrite) {
  TempDir dir;
  const std::string path = (dir.path() / "no" / "such" / "folder.wav").string();
  const CommandResult r = run({"--seconds", "1", path});
  // The usage is valid here and only the missing parent folder stops the write, hence 1 rather
  // than 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("audio: " + path + ": ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace beatclimb::synth
