/*
 * Checks how CommandLine::parse turns an argument list into a command with its files and options,
 * or into an error text. Tables of cases go through parse row by row, and fields of the returned
 * value are compared with the row. The first two tests cover accepted and rejected lines in
 * general; the others take one group of commands each: songs and analyze, sandbox, then menu and
 * play. The rows also fix the precedence between words, so reordering checks inside the parser can
 * turn one command or error into another.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace beatclimb {
namespace {

using Command = CommandLine::Command;

TEST(CommandLine, ParsesTheCommandsAndTheirOptions) {
  // A row states the whole expected result, so files and options count for Help and Version too:
  // analyze a.wav --version gives Version and still keeps a.wav in files. Between --version and
  // --help the first one given wins.
  const struct {
    std::vector<std::string> args;
    Command command;
    std::vector<std::string> files;
    // Null means that no folder was given. That differs from an empty one, which the next test
    // expects to be an error.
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
      {{"profile", "--data", "/d"}, Command::Profile, {}, "/d", false},
      // Options before the command, or on both sides of it.
      {{"--data", "/d", "analyze", "a.wav"}, Command::Analyze, {"a.wav"}, "/d", false},
      {{"--verbose", "--data=/d", "inspect", "s.mp3"}, Command::Inspect, {"s.mp3"}, "/d", true},
      {{"--verbose", "analyze", "a.wav", "--data", "/d", "b.wav"}, Command::Analyze, {"a.wav", "b.wav"}, "/d", true},
      // -- ends the options, before or after the command; a lone - is a file.
      {{"--data", "/d", "--", "analyze", "--help", "-"}, Command::Analyze, {"--help", "-"}, "/d", false},
      {{"analyze", "a.wav", "--", "--verbose"}, Command::Analyze, {"a.wav", "--verbose"}, nullptr, false},
      // Files named like commands are files once the command is given.
      {{"analyze", "inspect", "help"}, Command::Analyze, {"inspect", "help"}, nullptr, false},
      // --help and --version win wherever they stand, over any mistake.
      {{"help"}, Command::Help, {}, nullptr, false},
      {{"--data", "/d", "--help"}, Command::Help, {}, "/d", false},
      {{"analyze", "a.wav", "--version"}, Command::Version, {"a.wav"}, nullptr, false},
      {{"--version", "--help"}, Command::Version, {}, nullptr, false},
      {{"--frobnicate", "plya", "--help"}, Command::Help, {}, nullptr, false},
      {{"inspect", "--version"}, Command::Version, {}, nullptr, false},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    std::string shown;
    // Quotes keep an argument with a space, such as '--odd name.wav', readable as a single one in
    // a failure's trace.
    for (const std::string& a : c.args) shown += "'" + a + "' ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.dataDir.has_value(), c.dataDir != nullptr);
    // Both sides must exist before the optional is dereferenced. When just one does, the check
    // above has already failed, and the row's last check still runs.
    if (c.dataDir && line.dataDir) {
      EXPECT_EQ(*line.dataDir, c.dataDir);
    }
    EXPECT_EQ(line.verbose, c.verbose);
  }
}

TEST(CommandLine, RejectsWhatItCannotRun) {
  const struct {
    std::vector<std::string> args;
    // A part of the message is enough, so the wording around it may change. Where the part quotes
    // a word, it proves that the right one was blamed: --verbose a.wav complains about a.wav,
    // because --verbose is a known option.
    const char* errorHas;
  } cases[] = {
      {{"--frobnicate", "songs"}, "unknown option '--frobnicate'"},
      {{"plya", "a.wav"}, "unknown command 'plya'"},
      {{"analyze"}, "missing FILE"},
      {{"analyze", "--verbose"}, "missing FILE"},
      {{"analyze", "--data"}, "--data needs a directory"},
      {{"analyze", "--data="}, "--data needs a directory"},
      {{"analyze", "-x", "a.wav"}, "unknown option '-x'"},
      {{"inspect"}, "missing FILE"},
      {{"inspect", "a.wav", "b.wav"}, "one FILE"},
      {{"--verbose", "a.wav"}, "unknown command 'a.wav'"},
      {{"profile", "a.wav"}, "profile: takes no FILE"},
      {{"--data", "/d", "--", "--verbose"}, "unknown command '--verbose'"},
      {{"--bogus", "analyze", "a.wav"}, "unknown option '--bogus'"},
      {{"--data", "", "analyze", "a.wav"}, "--data needs a directory"},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    // An accepted line leaves error empty, where find gives npos, so a row that parses without
    // complaint fails here as well.
    EXPECT_NE(line.error.find(c.errorHas), std::string::npos) << "error was: " << line.error;
  }
}

TEST(CommandLine, TakesMusicFoldersForSongsAndJobsForAnalyze) {
  const struct {
    std::vector<std::string> args;
    Command command;
    std::vector<std::string> musicDirs;
    // Without --jobs the parser fills in no number, hence nullopt. With it, 1 and 8 are taken
    // here, while 0 and 257 in the second table lie just outside the range of 1 to 256.
    std::optional<int> jobs;
  } cases[] = {
      {{"songs"}, Command::Songs, {}, std::nullopt},
      {{"songs", "--music", "/a", "--music=/b c", "--data", "/d"}, Command::Songs, {"/a", "/b c"}, std::nullopt},
      {{"--music", "/a", "songs"}, Command::Songs, {"/a"}, std::nullopt},
      {{"analyze", "--jobs", "8", "/lib"}, Command::Analyze, {}, 8},
      {{"analyze", "--jobs=1", "a.wav", "/lib"}, Command::Analyze, {}, 1},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    // front() needs at least one argument, which each row of this table has.
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.musicDirs, c.musicDirs);
    EXPECT_EQ(line.jobs, c.jobs);
  }

  // Here whole messages are compared. The rows also pin that a job count must be a number to its
  // last character, as 3x is refused, and that a known option is still an error under a command
  // that has no use for it.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } wrong[] = {
      {{"songs", "--music"}, "--music needs a directory"},
      {{"songs", "--music="}, "--music needs a directory"},
      {{"songs", "a.wav"}, "songs: takes no FILE"},
      {{"songs", "--jobs", "2"}, "--jobs is for analyze"},
      {{"analyze", "--music", "/a", "a.wav"}, "--music is for songs and the menu"},
      {{"analyze", "--jobs", "0", "a.wav"}, "--jobs needs a number from 1 to 256"},
      {{"analyze", "--jobs", "many", "a.wav"}, "--jobs needs a number from 1 to 256"},
      {{"analyze", "--jobs=3x", "a.wav"}, "--jobs needs a number from 1 to 256"},
      {{"analyze", "--jobs", "257", "a.wav"}, "--jobs needs a number from 1 to 256"},
      {{"analyze", "a.wav", "--jobs"}, "--jobs needs a number from 1 to 256"},
  };
  for (const auto& c : wrong) EXPECT_EQ(CommandLine::parse(c.args).error, c.error);
}

// Once sandbox is read as the command, the words behind it are handed on in order, so --help and
// the unknown --frobnicate cause neither Help nor an error. What stands in front is still the
// game's: --verbose there sets verbose and is not passed on.
TEST(CommandLine, LeavesWhatFollowsSandboxToItsOwnParser) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> sandboxArgs;
    bool verbose;
  } cases[] = {
      {{"sandbox"}, {}, false},
      {{"sandbox", "--headless", "--frames", "3", "--help"}, {"--headless", "--frames", "3", "--help"}, false},
      {{"--verbose", "sandbox", "--frobnicate"}, {"--frobnicate"}, true},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, Command::Sandbox);
    EXPECT_EQ(line.sandboxArgs, c.sandboxArgs);
    EXPECT_EQ(line.verbose, c.verbose);
  }
  // The position decides who answers --help: in front of sandbox it selects the game's own, behind
  // it, as in the second row, it is just one of sandboxArgs.
  EXPECT_EQ(CommandLine::parse({"--help", "sandbox", "--headless"}).command, Command::Help) << "the game's help";
}

// Shows where parse leaves options to the menu. --music /m alone is consumed and menuArgs stays
// empty, but behind --headless, which parse does not handle itself, the same pair is passed along
// with it. --data /d in front is taken by parse either way.
TEST(CommandLine, OpensTheMenuWithoutACommandAndLeavesTheGamesOptionsToItsParsers) {
  const struct {
    std::vector<std::string> args;
    Command command;
    std::vector<std::string> rest;  // what the game's own parser gets
    const char* dataDir;
  } cases[] = {
      {{}, Command::Menu, {}, nullptr},
      {{"--data", "/d"}, Command::Menu, {}, "/d"},
      {{"--music", "/m"}, Command::Menu, {}, nullptr},
      {{"menu", "--headless", "--frames", "9"}, Command::Menu, {"--headless", "--frames", "9"}, nullptr},
      {{"play"}, Command::Play, {}, nullptr},
      {{"--data", "/d", "play", "--headless", "a.wav"}, Command::Play, {"--headless", "a.wav"}, "/d"},
      {{"play", "--help"}, Command::Play, {"--help"}, nullptr},
      // Without a command the menu's options go to the menu, as the usage
      // line promises (the no-display hint says "run with --headless").
      {{"--headless", "--frames", "1"}, Command::Menu, {"--headless", "--frames", "1"}, nullptr},
      {{"--data", "/d", "--headless", "--music", "/m"}, Command::Menu, {"--headless", "--music", "/m"}, "/d"},
      {{"--frobnicate"}, Command::Menu, {"--frobnicate"}, nullptr},  // the menu's parser refuses it
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    // Play and Menu keep their leftover arguments in separate fields, so the row's command picks
    // the one to compare.
    EXPECT_EQ(c.command == Command::Play ? line.playArgs : line.menuArgs, c.rest);
    EXPECT_EQ(line.dataDir.has_value(), c.dataDir != nullptr);
  }
  // A bare word is read as a command even though none is required, so a file name alone does not
  // open the menu.
  EXPECT_EQ(CommandLine::parse({"a.wav"}).error, "unknown command 'a.wav'");
  // Unlike --headless, --jobs is an option parse knows, so it is refused by name instead of being
  // left to the menu.
  EXPECT_EQ(CommandLine::parse({"--jobs", "2"}).error, "--jobs is for analyze");
  EXPECT_EQ(CommandLine::parse({"--headless", "--", "--version"}).command, Command::Menu) << "a file after --";
  // Without the -- of the check above, --help still wins, even after --headless has sent the line
  // to the menu.
  EXPECT_EQ(CommandLine::parse({"--headless", "--help"}).command, Command::Help);
}

}  // namespace
}  // namespace beatclimb
