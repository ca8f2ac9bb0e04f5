/*
 * Runs the built executable as a child process and checks its exit status, stdout and stderr, and
 * the files it leaves. start spawns the child with both outputs sent to files in a scratch folder,
 * finish waits and reads them back, and beatclimb does the two in turn. The output files have
 * fixed names, so a scratch folder serves one child at a time. Within a test, commands pass state
 * on through the data folder: analyze writes a cache there that a later inspect reads.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pipeline/support/TestAudio.h"
#include "storage/UserDataFormat.h"
#include "support/ScopedZone.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. Handing it to the child is what lets a time zone
// set by a test reach it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A status of -1 means the child was never started, 128 or more usually that a signal ended it.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;

  // A last line without a newline still counts, and empty output gives no lines.
  std::vector<std::string> outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Starts the built executable with stdout and stderr in files in scratch
// (so not a terminal); finish waits for it.
pid_t start(const std::vector<std::string>& args, const TempDir& scratch) {
  const std::string outPath = (scratch.path() / "stdout").string();
  const std::string errPath = (scratch.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens happen in the child, on descriptors 1 and 2. O_TRUNC clears what an earlier run
  // left in the same scratch folder.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {BEATCLIMB_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  // The pointers lead into the strings of argv, so argv must stay unchanged until the spawn. The
  // list has to end with a null pointer.
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number, not -1, when it fails.
  const int spawned = posix_spawn(&pid, BEATCLIMB_EXE, &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

Outcome finish(pid_t pid, const TempDir& scratch) {
  Outcome run;
  // waitpid with -1 would wait for any child at all, perhaps one that belongs to another start.
  if (pid < 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // A death by signal becomes 128 plus its number, as in a shell: signal 11 gives 139, so a crash
  // cannot pass for exit status 0, 1 or 2.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  // Read only after the wait, when the child has written all it will.
  run.out = readAll(scratch.path() / "stdout");
  run.err = readAll(scratch.path() / "stderr");
  return run;
}

// Runs the built executable to its end.
Outcome beatclimb(const std::vector<std::string>& args, const TempDir& scratch) {
  return finish(start(args, scratch), scratch);
}

// GoogleTest builds a new fixture for each test, so every test begins with its own empty folders.
class CliTest : public ::testing::Test {
 protected:
  std::string writeSong(const std::string& name, float seconds) {
    const fs::path path = songs.path() / name;
    testing_support::writeWav(path, 1, 22050, testing_support::synthSong(seconds, 22050, 1));
    return path.string();
  }
  // Each call overwrites the output files of the call before; the Outcome keeps its own copy of
  // the text.
  Outcome run(std::vector<std::string> args) { return beatclimb(args, scratch); }

  TempDir songs;
  // Given as --data: caches go under songs, the profile under user.
  TempDir data;
  TempDir scratch;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CliTest, AnalyzePrintsOneJsonLinePerGoodSongAndAnErrorLinePerBadOne) {
  const std::string good = writeSong("Good Song.wav", 6.0f);
  const std::string missing = (songs.path() / "Missing.wav").string();
  const std::string tooShort = songs.path() / "Short.wav";
  // 500 samples are fewer than the 1024 of a single frame.
  testing_support::writeWav(tooShort, 1, 22050, std::vector<float>(500, 0.1f));

  // The good song stands between two bad ones, so a failure must not stop the songs after it, and
  // one failure is enough for exit status 1.
  const Outcome r = run({"analyze", "--data", data.str(), missing, good, tooShort});

  EXPECT_EQ(r.status, 1);
  const auto lines = r.outLines();
  ASSERT_EQ(lines.size(), 1u) << r.out;
  const std::string& json = lines[0];
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
  // The song's name is the file name without its extension, in capitals.
  EXPECT_TRUE(has(json, R"("song":"GOOD SONG")")) << json;
  EXPECT_TRUE(has(json, std::string("\"file\":\"") + good + "\"")) << json;
  for (const char* key : {"seconds", "frames", "samplesPerSecond", "subLevels", "obstacles", "deadly", "launchGroups",
                          "pads", "gems", "noteGems", "levitationFrames", "peaks", "ms"}) {
    EXPECT_TRUE(has(json, std::string("\"") + key + "\":")) << key << " in " << json;
  }
  // 6 * 22050 = 132300 samples, and 129 frames of 1024 take 132096 of them; the 204 left over make
  // no frame.
  EXPECT_TRUE(has(json, "\"frames\":129,")) << "6 s at 22050 Hz is 129 whole frames: " << json;

  // Songs are analysed side by side and reported as they finish: the two
  // failures in either order, then the summary.
  std::istringstream err(r.err);
  std::vector<std::string> errLines;
  for (std::string line; std::getline(err, line);) errLines.push_back(line);
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(errLines.size(), 3u) << r.err;
  // Finds out which failure came first; the other line then belongs to the short song.
  const bool missingFirst = has(errLines[0], missing);
  const std::string& missingLine = errLines[missingFirst ? 0 : 1];
  const std::string& shortLine = errLines[missingFirst ? 1 : 0];
  EXPECT_TRUE(has(missingLine, missing)) << missingLine;
  EXPECT_TRUE(has(shortLine, tooShort)) << shortLine;
  EXPECT_TRUE(has(shortLine, "too short")) << shortLine;
  EXPECT_EQ(errLines[2], "beatclimb: analyze: 3 songs: 1 done, 2 failed, 0 skipped (cached)");
  EXPECT_FALSE(has(r.err, "\r")) << "no progress when stderr is not a terminal";
}

TEST_F(CliTest, AnalyzeSucceedsWhenEverySongDoes) {
  // Options may stand before the command as well as after it.
  const Outcome r = run({"--data", data.str(), "analyze", writeSong("A.wav", 3.0f), writeSong("B.wav", 3.0f)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.outLines().size(), 2u);
  EXPECT_EQ(r.err, "beatclimb: analyze: 2 songs: 2 done, 0 failed, 0 skipped (cached)\n");
}

TEST_F(CliTest, FileNamesAreEscapedInTheJson) {
  // Holds the characters JSON must escape, a quote, a backslash and a tab, plus a letter outside
  // ASCII that must come through unchanged.
  const std::string odd = writeSong("say \"hi\" \\ back\tdrüm.wav", 3.0f);
  const Outcome r = run({"analyze", "--data", data.str(), odd});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, R"(/say \"hi\" \\ back\tdrüm.wav")")) << r.out;
  EXPECT_TRUE(has(r.out, R"("song":"SAY \"HI\" )")) << r.out;
  EXPECT_FALSE(has(r.out, "\t")) << "a raw tab inside a JSON string is invalid";
}

TEST_F(CliTest, LibraryNotesStayOutOfTheErrorLinesAndTheBatchGoesOn) {
  // A frame sync followed by nothing: the MP3 decoder prints its resync
  // notes on fd 2 before giving up. The user sees our one line for that
  // file, and the song after it is analysed; --verbose shows the notes in
  // the debug log.
  const fs::path noisy = songs.path() / "Noisy.mp3";
  std::string bytes = "\xff\xfb";
  bytes.resize(3000, '\0');
  std::ofstream(noisy, std::ios::binary) << bytes;
  const std::string good = writeSong("After.wav", 3.0f);

  const Outcome r = run({"analyze", "--data", data.str(), noisy.string(), good});
  EXPECT_EQ(r.status, 1);
  // The whole of stderr is compared, so a single stray note from the decoder would fail here.
  EXPECT_EQ(r.err, "beatclimb: " + noisy.string() + ": audio: not an audio file\n"
                   "beatclimb: analyze: 2 songs: 1 done, 1 failed, 0 skipped (cached)\n");
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  EXPECT_TRUE(has(r.outLines()[0], R"("song":"AFTER")"));

  const Outcome verbose = run({"analyze", "--verbose", "--data", data.str(), noisy.string()});
  // The leading newline asks for a note at the start of a line that is not the first.
  EXPECT_TRUE(has(verbose.err, "\nstderr: ")) << verbose.err;
  EXPECT_TRUE(has(verbose.err, "beatclimb: " + noisy.string() + ": audio: not an audio file\n"));
}

TEST_F(CliTest, InspectReadsBackWhatAnalyzeCached) {
  const std::string song = writeSong("Cached.wav", 6.0f);
  // Leaves the cache in the data folder for the inspect below.
  ASSERT_EQ(run({"analyze", "--data", data.str(), song}).status, 0);

  const Outcome r = run({"inspect", "--data", data.str(), song});

  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  const std::string json = r.outLines()[0];
  EXPECT_TRUE(has(json, R"("song":"CACHED")")) << json;
  EXPECT_TRUE(has(json, R"("version":200,)")) << json;
  EXPECT_TRUE(has(json, R"("usable":true,"reason":null,)")) << json;
  EXPECT_TRUE(has(json, R"("levelSize":63,)")) << json;
  EXPECT_TRUE(has(json, R"("frames":129,)")) << json;
  // The count comes out the same for the level and for the stored spectrum.
  EXPECT_TRUE(has(json, R"("spectrumFrames":129,)")) << json;
  EXPECT_TRUE(has(json, R"("bestScore":null})")) << json;
}

TEST_F(CliTest, InspectOfASongWithoutCacheFailsAndLeavesNoFolder) {
  // The song need not exist: its file name alone gives the folder NEVER PLAYED. The JSON object is
  // printed even though the command fails.
  const Outcome r = run({"inspect", "--data", data.str(), "/nowhere/Never Played.mp3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, R"("usable":false,"reason":"no cached level")")) << r.out;
  EXPECT_TRUE(has(r.out, R"("version":null)")) << r.out;
  EXPECT_EQ(r.err, "beatclimb: /nowhere/Never Played.mp3: no usable cached level: no cached level\n");
  // Looking for a cache must not create its folder.
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "NEVER PLAYED"));
}

TEST_F(CliTest, InspectSaysWhyACacheIsNotUsableAndStillShowsWhatItCanRead) {
  const std::string song = writeSong("Broken.wav", 6.0f);
  ASSERT_EQ(run({"analyze", "--data", data.str(), song}).status, 0);
  const fs::path folder = data.path() / "songs" / "BROKEN";
  // A copy of the undamaged cache, from which each case restores the folder when it is done.
  const fs::path whole = scratch.path() / "whole";
  fs::copy(folder, whole);
  // Kept in memory because the first case deletes the song itself.
  const std::string songBytes = readAll(song);
  struct Case {
    const char* label;
    // A std::function, since the lambdas capture the paths they damage.
    std::function<void()> damage;
    std::string reason;
    std::vector<std::string> shown;  // parts of the object that must still be there
  };
  const std::vector<Case> cases = {
      {"the song file is gone", [&] { fs::remove(song); }, "the song file: no such file or directory",
       {R"("levelSize":63,)", R"("spectrumFrames":129,)"}},
      {"a FIFO in place of the spectrum",
       [&] {
         // mkfifo fails if the path exists, so the real file has to go first. Opening a FIFO to
         // read normally blocks until a writer comes, so inspect would hang here if it simply
         // opened the path.
         fs::remove(folder / "spectrum_data.vqx");
         mkfifo((folder / "spectrum_data.vqx").c_str(), 0644);
       },
       "spectrum_data.vqx: not a regular file", {R"("levelSize":63,)", R"("spectrumFrames":null,)"}},
      {"a cache from before the record", [&] { fs::remove(folder / "cache_record.txt"); },
       "no cache record: made by an older build, or its writing was cut short", {R"("version":200,)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.damage();
    const Outcome r = run({"inspect", "--data", data.str(), song});
    EXPECT_EQ(r.status, 1);
    // The same reason has to appear in the JSON object and in the error line.
    EXPECT_TRUE(has(r.out, R"("usable":false,"reason":")" + c.reason + "\"")) << r.out;
    for (const std::string& part : c.shown) EXPECT_TRUE(has(r.out, part)) << part << " in " << r.out;
    EXPECT_EQ(r.err, "beatclimb: " + song + ": no usable cached level: " + c.reason + "\n");
    // The folder is cleared first: fs::copy without options throws on a file that already exists,
    // and the FIFO must not outlive its case.
    fs::remove_all(folder);
    fs::copy(whole, folder);
    std::ofstream(song, std::ios::binary | std::ios::trunc) << songBytes;
  }
}

TEST_F(CliTest, AnalysesAtOnceOfSongsWithOneKeyLeaveOneWholeCache) {
  // "Track 01" of two albums: one folder, one lock. Both analyses succeed;
  // the folder ends with one of the two caches, whole.
  const fs::path a = songs.path() / "a";
  const fs::path b = songs.path() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  // The two songs differ in length, 4 s and 5 s, so a cache made from one does not fit the other.
  testing_support::writeWav(a / "Track 01.wav", 1, 22050, testing_support::synthSong(4.0f, 22050, 1));
  testing_support::writeWav(b / "Track 01.wav", 1, 22050, testing_support::synthSong(5.0f, 22050, 1));
  const std::string songA = (a / "Track 01.wav").string();
  const std::string songB = (b / "Track 01.wav").string();
  // The first round starts without a cache, the later ones with the cache that the round before
  // left.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Children running at once need separate scratch folders, or they would overwrite each other's
    // output; the third uses the fixture's.
    const TempDir outA, outB;
    // The same song twice at once, and the other song, all three together.
    const pid_t first = start({"analyze", "--data", data.str(), songA}, outA);
    const pid_t second = start({"analyze", "--data", data.str(), songB}, outB);
    // run blocks until its child ends, so it comes after the two that are only started.
    const Outcome third = run({"analyze", "--data", data.str(), songA});
    // Both children are waited for before the folder is inspected, so no writer is still at work.
    EXPECT_EQ(finish(first, outA).status, 0);
    EXPECT_EQ(finish(second, outB).status, 0);
    EXPECT_EQ(third.status, 0) << third.err;

    // The sum must be exactly 1: 0 would mean a mixed or broken cache, 2 that inspect cannot tell
    // the songs apart.
    const int usableA = run({"inspect", "--data", data.str(), songA}).status == 0;
    const int usableB = run({"inspect", "--data", data.str(), songB}).status == 0;
    EXPECT_EQ(usableA + usableB, 1) << "a:" << usableA << " b:" << usableB;
    for (const auto& entry : fs::directory_iterator(data.path() / "songs" / "TRACK 01")) {
      // A name with .tmp in it would be left from a write that never finished.
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }
}

TEST_F(CliTest, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(has(help.out, "beatclimb analyze")) << help.out;
  EXPECT_TRUE(has(help.out, "beatclimb [menu]")) << help.out;
  EXPECT_TRUE(has(help.out, "beatclimb play")) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "beatclimb 0.1.0\n");
}

TEST_F(CliTest, BadUsageExitsWithTwoAndShowsTheUsage) {
  // In turn: an unknown option, a command without songs, an unknown option after a command,
  // inspect without a song, and --data without its value.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"analyze"}, {"analyze", "--nope", "a.wav"}, {"inspect"}, {"analyze", "--data"}};
  for (const auto& args : cases) {
    const Outcome r = run(args);
    // 2 stands for a wrong command line, apart from the 1 of a command that ran and failed.
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_TRUE(has(r.err, "usage: beatclimb")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A profile file in the data folder, in its stored form.
void writeProfile(const TempDir& data, const std::vector<std::uint8_t>& bytes) {
  // Does nothing if the folder exists, so a test may call this twice; the second write replaces
  // the first profile.
  fs::create_directories(data.path() / "user");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // a child is started.
  std::ofstream(data.path() / "user" / "USER_DATA.vqx", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(CliTest, ProfilePrintsNullWithoutAProfileAndMakesNoFolder) {
  const Outcome r = run({"profile", "--data", data.str()});
  // Having no profile counts as success, unlike inspect without a cache.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(data.path() / "user"));
}

TEST_F(CliTest, ProfilePrintsTheStoredProfileAsOneJsonObject) {
  // Must live until the child has started: the +01:00 expected below comes from this zone.
  const testing_support::ScopedZone zone("Europe/Berlin");  // the child inherits it
  beatclimb::UserData d(200, 100);
  d.energy = 17;
  d.lastEnergyTime = -8584331320854775808LL;  // 2026-01-15 12:00 in Berlin, 11:00 UTC
  d.residualEnergyTime = 150;
  d.themeColor_1 = {0.25f, 0.5f, 1, 1};
  d.themeColor_2_fade = {0.5f, 0, 0.25f, 0.75f};
  // charStylesUnlocked is left unset and has to print as null, not as an empty list.
  d.themesUnlocked = std::vector<bool>{true, false, true};
  d.themeSelected = 2;
  d.charStyleSelected = 0;
  writeProfile(data, beatclimb::UserDataFormat::encode(d));

  const Outcome r = run({"profile", "--data", data.str()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole text is compared, which fixes the order of the keys and the form of the numbers:
  // 0.25 in full, 1 without a decimal point.
  EXPECT_EQ(r.out,
            R"({"gems":200,"notes":100,"energy":17,"energyDate":"2026-01-15T12:00:00+01:00",)"
            R"("lastEnergyTime":-8584331320854775808,"residualEnergyTime":150,"themesUnlocked":[true,false,true],)"
            R"("themeSelected":2,"charStylesUnlocked":null,"charStyleSelected":0,"themeColor_1":[0.25,0.5,1,1],)"
            R"("themeColor_2":[0,0,0,0],"themeColor_1_fade":[0,0,0,0],"themeColor_2_fade":[0.5,0,0.25,0.75]})"
            "\n");

  // A new profile's date of 0 has no zone: the bare first instant.
  writeProfile(data, beatclimb::UserDataFormat::encode(beatclimb::UserData(1, 2)));
  EXPECT_TRUE(has(run({"profile", "--data", data.str()}).out, R"("energyDate":"0001-01-01T00:00:00",)"));
}

TEST_F(CliTest, AProfileThatCannotBeReadFailsWithTheReasonAndIsLeftAsItWas) {
  // Four bytes, too few for a profile, so decoding runs out of input.
  writeProfile(data, {0x00, 0x01, 0x00, 0x00});
  const Outcome r = run({"profile", "--data", data.str()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(has(r.err, (data.path() / "user" / "USER_DATA.vqx").string() + ": truncated at byte")) << r.err;
  // A default-made iterator marks the end, so this counts the entries: just the profile itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(data.path() / "user"), {}), 1) << "no backup, nothing written";
}

}  // namespace

namespace {

// The game headless as a user runs it: the song starts by itself, the run
// ends at its end screen, and --summary prints one JSON object of it.
TEST_F(CliTest, AHeadlessPlayPrintsTheRunsSummaryAsOneJsonLine) {
  const std::string song = writeSong("Short Climb.wav", 12.0f);
  const fs::path shot = scratch.path() / "at2.png";
  // The screenshot option takes a number and a path joined by = as one argument.
  const Outcome r = run({"play", "--data", data.str(), "--headless", "--summary", "--screenshot",
                         "2=" + shot.string(), song});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.outLines().size(), 1u) << r.out;
  const std::string json = r.outLines()[0];
  // The data folder is new, so the level cannot come from a cache.
  EXPECT_TRUE(has(json, R"({"song":"SHORT CLIMB","cached":false,)")) << json;
  // Only the keys are checked, since timings differ from run to run.
  for (const char* key : {"completed", "deaths", "revives", "distance", "progress", "gems", "noteGems", "score",
                          "bestScore", "gemsPaid", "notesPaid", "frames", "seconds", "frameMsP50", "frameMsP99",
                          "drawMsP99", "clockDriftMs", "loadMs"}) {
    EXPECT_TRUE(has(json, std::string("\"") + key + "\":")) << key << " in " << json;
  }
  EXPECT_TRUE(fs::is_regular_file(shot));
  // Playing a song also leaves its level in the cache, as analyze does.
  EXPECT_TRUE(fs::is_regular_file(data.path() / "songs" / "SHORT CLIMB" / "level_data.vqx"));
}

}  // namespace
