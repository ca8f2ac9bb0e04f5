#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beatclimb {
namespace {

using Command = CommandLine::Command;

TEST(CommandLine, ParsesTheCommandsAndTheirOptions) {
  const struct {
    std::vector<std::string> args;
    Command command;
    std::vector<std::string> files;
    const char* dataDir;
    bool verbose;
  } cases[] = {
      {{"--help"}, Command::Help, {}, nullptr, false},
      {{"-h"}, Command::Help, {}, nullptr, false},
      {{"--version"}, Command::Version, {}, nullptr, false},
      {{"analyze", "a.wav"}, Command::Analyze, {"a.wav"}, nullptr, false},
      {{"analyze", "--data", "/d", "a.wav", "--verbose", "b.mp3"}, Command::Analyze, {"a.wav", "b.mp3"}, "/d", true},
      {{"analyze", "--data=/d", "a.wav"}, Command::Analyze, {"a.wav"}, "/d", false},
      {{"analyze", "--", "--odd name.wav"}, Command::Analyze, {"--odd name.wav"}, nullptr, false},
      {{"analyze", "--help"}, Command::Help, {}, nullptr, false},
      {{"inspect", "--data", "/d", "song.wav"}, Command::Inspect, {"song.wav"}, "/d", false},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.dataDir.has_value(), c.dataDir != nullptr);
    if (c.dataDir && line.dataDir) {
      EXPECT_EQ(*line.dataDir, c.dataDir);
    }
    EXPECT_EQ(line.verbose, c.verbose);
  }
}

TEST(CommandLine, RejectsWhatItCannotRun) {
  const struct {
    std::vector<std::string> args;
    const char* errorHas;
  } cases[] = {
      {{}, "missing command"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"play", "a.wav"}, "unknown command 'play'"},
      {{"analyze"}, "missing FILE"},
      {{"analyze", "--verbose"}, "missing FILE"},
      {{"analyze", "--data"}, "--data needs a directory"},
      {{"analyze", "--data="}, "--data needs a directory"},
      {{"analyze", "-x", "a.wav"}, "unknown option '-x'"},
      {{"inspect"}, "missing FILE"},
      {{"inspect", "a.wav", "b.wav"}, "one FILE"},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    EXPECT_NE(line.error.find(c.errorHas), std::string::npos) << "error was: " << line.error;
  }
}

}  // namespace
}  // namespace beatclimb
