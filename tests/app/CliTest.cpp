#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pipeline/support/TestAudio.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;

  std::vector<std::string> outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs the built executable with stdout and stderr in files (so not a terminal).
Outcome beatclimb(const std::vector<std::string>& args, const TempDir& scratch) {
  const std::string outPath = (scratch.path() / "stdout").string();
  const std::string errPath = (scratch.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {BEATCLIMB_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  Outcome run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, BEATCLIMB_EXE, &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = readAll(outPath);
  run.err = readAll(errPath);
  return run;
}

class CliTest : public ::testing::Test {
 protected:
  std::string writeSong(const std::string& name, float seconds) {
    const fs::path path = songs.path() / name;
    testing_support::writeWav(path, 1, 22050, testing_support::synthSong(seconds, 22050, 1));
    return path.string();
  }
  Outcome run(std::vector<std::string> args) { return beatclimb(args, scratch); }

  TempDir songs;
  TempDir data;
  TempDir scratch;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CliTest, AnalyzePrintsOneJsonLinePerGoodSongAndAnErrorLinePerBadOne) {
  const std::string good = writeSong("Good Song.wav", 6.0f);
  const std::string missing = (songs.path() / "Missing.wav").string();
  const std::string tooShort = songs.path() / "Short.wav";
  testing_support::writeWav(tooShort, 1, 22050, std::vector<float>(500, 0.1f));

  const Outcome r = run({"analyze", "--data", data.str(), missing, good, tooShort});

  EXPECT_EQ(r.status, 1);
  const auto lines = r.outLines();
  ASSERT_EQ(lines.size(), 1u) << r.out;
  const std::string& json = lines[0];
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
  EXPECT_TRUE(has(json, R"("song":"GOOD SONG")")) << json;
  EXPECT_TRUE(has(json, std::string("\"file\":\"") + good + "\"")) << json;
  for (const char* key : {"seconds", "frames", "samplesPerSecond", "subLevels", "obstacles", "deadly", "launchGroups",
                          "pads", "gems", "noteGems", "levitationFrames", "peaks", "ms"}) {
    EXPECT_TRUE(has(json, std::string("\"") + key + "\":")) << key << " in " << json;
  }
  EXPECT_TRUE(has(json, "\"frames\":129,")) << "6 s at 22050 Hz is 129 whole frames: " << json;

  std::istringstream err(r.err);
  std::vector<std::string> errLines;
  for (std::string line; std::getline(err, line);) errLines.push_back(line);
  ASSERT_EQ(errLines.size(), 2u) << r.err;
  EXPECT_TRUE(has(errLines[0], missing)) << errLines[0];
  EXPECT_TRUE(has(errLines[1], tooShort)) << errLines[1];
  EXPECT_TRUE(has(errLines[1], "too short")) << errLines[1];
  EXPECT_FALSE(has(r.err, "\r")) << "no progress when stderr is not a terminal";
}

TEST_F(CliTest, AnalyzeSucceedsWhenEverySongDoes) {
  // Options may stand before the command as well as after it.
  const Outcome r = run({"--data", data.str(), "analyze", writeSong("A.wav", 3.0f), writeSong("B.wav", 3.0f)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.outLines().size(), 2u);
  EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, FileNamesAreEscapedInTheJson) {
  const std::string odd = writeSong("say \"hi\" \\ back\tdrüm.wav", 3.0f);
  const Outcome r = run({"analyze", "--data", data.str(), odd});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, R"(/say \"hi\" \\ back\tdrüm.wav")")) << r.out;
  EXPECT_TRUE(has(r.out, R"("song":"SAY \"HI\" )")) << r.out;
  EXPECT_FALSE(has(r.out, "\t")) << "a raw tab inside a JSON string is invalid";
}

TEST_F(CliTest, InspectReadsBackWhatAnalyzeCached) {
  const std::string song = writeSong("Cached.wav", 6.0f);
  ASSERT_EQ(run({"analyze", "--data", data.str(), song}).status, 0);

  const Outcome r = run({"inspect", "--data", data.str(), song});

  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  const std::string json = r.outLines()[0];
  EXPECT_TRUE(has(json, R"("song":"CACHED")")) << json;
  EXPECT_TRUE(has(json, R"("version":200,)")) << json;
  EXPECT_TRUE(has(json, R"("usable":true,)")) << json;
  EXPECT_TRUE(has(json, R"("levelSize":63,)")) << json;
  EXPECT_TRUE(has(json, R"("frames":129,)")) << json;
  EXPECT_TRUE(has(json, R"("spectrumFrames":129,)")) << json;
  EXPECT_TRUE(has(json, R"("bestScore":null})")) << json;
}

TEST_F(CliTest, InspectOfASongWithoutCacheFailsAndLeavesNoFolder) {
  const Outcome r = run({"inspect", "--data", data.str(), "/nowhere/Never Played.mp3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, R"("usable":false)")) << r.out;
  EXPECT_TRUE(has(r.out, R"("version":null)")) << r.out;
  EXPECT_TRUE(has(r.err, "Never Played.mp3")) << r.err;
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "NEVER PLAYED"));
}

TEST_F(CliTest, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(has(help.out, "usage: beatclimb analyze")) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "beatclimb 0.1.0\n");
}

TEST_F(CliTest, BadUsageExitsWithTwoAndShowsTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--bogus"}, {"analyze"}, {"analyze", "--nope", "a.wav"}, {"inspect"}, {"analyze", "--data"}};
  for (const auto& args : cases) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(no arguments)" : args[0]);
    EXPECT_TRUE(has(r.err, "usage: beatclimb")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
