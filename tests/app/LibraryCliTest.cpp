// The song library from the command line: `songs` lists what the menu lists,
// and `analyze` prepares whole folders of it, several songs at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnalyzeBatch.h"
#include "app/DemoSongs.h"
#include "app/support/CliRun.h"
#include "pipeline/References.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/DataPath.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::CliOutcome;
using testing_support::TempDir;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Takes the lines by value, so the caller's stay in order of arrival. Songs analysed side by side
// finish in no fixed order; sorting makes their lines comparable by index.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Gives each test its own empty music, data and scratch folders, so no cache or score carries over
// from one test to another. The helpers put files under music; the data folder takes effect only
// where a test passes it with --data.
class LibraryCliTest : public ::testing::Test {
 protected:
  // Writes a synthesised song that the analysis can really read, making the subfolders on the way,
  // and returns the full path, as the program prints it. The default length is what the tests look
  // for as "seconds":3.
  std::string song(const fs::path& relative, float seconds = 3.0f) {
    const fs::path path = music.path() / relative;
    fs::create_directories(path.parent_path());
    testing_support::writeWav(path, 1, 22050, testing_support::synthSong(seconds, 22050, 1));
    return path.string();
  }
  // Text under whatever name is asked for: with a song's extension it is tried and fails, with
  // .txt it is passed over.
  std::string junk(const fs::path& relative) {
    const fs::path path = music.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "this is no audio at all";
    return path.string();
  }
  CliOutcome run(std::vector<std::string> args) { return testing_support::runCli(args, scratch); }

  TempDir music;
  TempDir data;
  TempDir scratch;
};

TEST_F(LibraryCliTest, SongsListsTheLibraryWithCacheStateAndBestScore) {
  const std::string cached = song("Album/Cached.wav");
  const std::string scored = song("Scored.wav");
  const std::string fresh = song("Odd #1 %20 ?.wav");
  fs::create_directories(music.path() / "Empty");
  TempDir more;
  std::ofstream(more.path() / "Other.MP3") << "x";  // listed by name; never opened
  ASSERT_EQ(run({"analyze", "--data", data.str(), cached}).status, 0);
  {
    // A run of Scored ended with a score; it has no cache.
    const std::string previousPath = platform::DataPath::persistentDataPath();
    // The score is saved in this process, and saveLevelScore takes neither folder nor song: it
    // relies on the process-wide data path and current song. Both are pointed at the test's own
    // and then put back, as other tests in this process share them.
    const std::string previousSong = References::currentSong;
    platform::DataPath::setPersistentDataPath(data.str());
    References::currentSong = "Scored";
    ASSERT_TRUE(FileHandler::saveLevelScore(412));
    platform::DataPath::setPersistentDataPath(previousPath);
    References::currentSong = previousSong;
  }

  const CliOutcome r = run({"songs", "--music", music.str(), "--music", more.str(), "--data", data.str()});

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Builds a whole expected line. best is pasted in as raw JSON, so it can be null or 412; file is
  // not escaped, which works only while the paths hold no quote or backslash.
  const auto json = [](const std::string& key, const std::string& file, bool cachedSong, const std::string& best) {
    return "{\"song\":\"" + key + "\",\"file\":\"" + file + "\",\"cached\":" + (cachedSong ? "true" : "false") +
           ",\"bestScore\":" + best + "}";
  };
  // The demo songs first, then the menu's order: subfolders' songs first,
  // then the root's, then the next folder.
  std::vector<std::string> expected;
  for (const std::string& demo : DemoSongs::demoSongPaths(BEATCLIMB_EXE)) {
    expected.push_back(json(FileHandler::songKey(demo), demo, false, "null"));
  }
  ASSERT_FALSE(expected.empty()) << "the build renders the demo songs beside the executable";
  expected.push_back(json("CACHED", cached, true, "null"));
  expected.push_back(json(FileHandler::songKey(fresh), fresh, false, "null"));
  expected.push_back(json("SCORED", scored, false, "412"));
  expected.push_back(json("OTHER", (more.path() / "Other.MP3").string(), false, "null"));
  // Compares the whole list, so order counts: Album's song comes before the root's, Odd comes
  // before Scored although it was written later, and the second --music folder comes last.
  EXPECT_EQ(r.outLines(), expected);
  EXPECT_FALSE(fs::exists(data.path() / "songs" / FileHandler::songKey(fresh))) << "listing creates no song folder";

  // The menu's quick check, not the whole rule: a byte changed inside the
  // spectrum (its size kept) is only found by reading it all, as inspect does.
  {
    std::fstream spectrum(data.path() / "songs" / "CACHED" / "spectrum_data.vqx",
                          std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(spectrum);
    // Goes to the end to learn the size, then overwrites two bytes at the middle. The length stays
    // as it was, which leaves the quick check nothing to notice.
    spectrum.seekg(0, std::ios::end);
    spectrum.seekp(static_cast<std::streamoff>(spectrum.tellg()) / 2);
    spectrum.put('\x5a').put('\xa5');
  }
  const CliOutcome again = run({"songs", "--music", music.str(), "--data", data.str()});
  EXPECT_TRUE(has(again.out, json("CACHED", cached, true, "null"))) << again.out;
  EXPECT_EQ(run({"inspect", "--data", data.str(), cached}).status, 1) << "the whole rule finds the damage";
}

TEST_F(LibraryCliTest, SongsWithNothingToFindListsTheDemoSongs) {
  // A music folder that does not exist is no error here: the status stays 0 and just the demo
  // songs are left.
  const CliOutcome r = run({"songs", "--music", (music.path() / "missing").string(), "--data", data.str()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.outLines().size(), DemoSongs::demoSongPaths(BEATCLIMB_EXE).size());
}

TEST_F(LibraryCliTest, AnalyzePreparesAFolderSkippingCachedSongsPastABadFile) {
  const std::string a = song("A/a.wav");
  const std::string b = song("B/b.wav");
  const std::string bad = junk("B/broken.mp3");
  const std::string c = song("c.wav");
  junk("notes.txt");  // not a song: not even tried
  // Caches b beforehand so that the folder run below meets all three outcomes: a and c are
  // analysed, b is skipped, broken.mp3 fails.
  ASSERT_EQ(run({"analyze", "--data", data.str(), b}).status, 0);

  const CliOutcome first = run({"analyze", "--jobs", "2", "--data", data.str(), music.str()});

  EXPECT_EQ(first.status, 1) << "one song failed";
  // The key opens each line, so sorting gives A, B, C whichever of the two jobs ended first. The
  // failed song has no line here; it is reported on the error stream.
  const std::vector<std::string> out = sorted(first.outLines());
  ASSERT_EQ(out.size(), 3u) << first.out;
  EXPECT_TRUE(has(out[0], "{\"song\":\"A\",\"file\":\"" + a + "\",\"seconds\":3,")) << out[0];
  EXPECT_EQ(out[1], "{\"song\":\"B\",\"file\":\"" + b + "\",\"skipped\":true}");
  EXPECT_TRUE(has(out[2], "{\"song\":\"C\",\"file\":\"" + c + "\",\"seconds\":3,")) << out[2];
  const std::vector<std::string> err = first.errLines();
  ASSERT_FALSE(err.empty());
  EXPECT_TRUE(has(first.err, "beatclimb: " + bad + ": audio: ")) << first.err;
  // The count comes after the songs' own messages: a and c done, broken.mp3 failed, b skipped,
  // which makes 4. notes.txt is not in the total.
  EXPECT_EQ(err.back(), "beatclimb: analyze: 4 songs: 2 done, 1 failed, 1 skipped (cached)");

  // Once prepared, a library costs a look at each cache; a named file is
  // analysed whether or not it is cached, as it was asked for.
  const CliOutcome again = run({"analyze", "--data", data.str(), music.str(), a});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.errLines().back(), "beatclimb: analyze: 4 songs: 0 done, 1 failed, 3 skipped (cached)")
      << "the named file is the folder's a.wav, listed once";
  const CliOutcome named = run({"analyze", "--data", data.str(), a, c});
  EXPECT_EQ(named.errLines().back(), "beatclimb: analyze: 2 songs: 2 done, 0 failed, 0 skipped (cached)");
}

TEST_F(LibraryCliTest, AnalyzeOfAFolderWithoutSongsSaysSo) {
  junk("readme.txt");
  // Finding nothing to do counts as success: the folder gets a message and the status is 0.
  const CliOutcome r = run({"analyze", "--data", data.str(), music.str()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "beatclimb: " + music.str() + ": no songs in this folder\n"
                   "beatclimb: analyze: 0 songs: 0 done, 0 failed, 0 skipped (cached)\n");
}

// A child that crashes or is killed costs its own song only, and the
// report names the song. A stand-in executable crashes for some songs and
// hands the others to the real one; each says what share of the
// processors it was told of.
TEST_F(LibraryCliTest, ACrashOrAKillInOneChildIsReportedForItsSong) {
  const std::string good = song("good.wav");
  const std::string crash = song("crash.wav");
  const std::string killed = song("oom.wav");
  const fs::path standIn = scratch.path() / "analyzer.sh";
  // The loop without a list walks the arguments and leaves the last one in $last, so the script
  // relies on the song's path coming last. kill $$ signals the shell itself, so the child ends by
  // that signal and not with an exit code. exec lets the real program take over the same process
  // with the same arguments.
  std::ofstream(standIn) << "#!/bin/sh\n"
                            "echo \"share $BEATCLIMB_PROCESSORS\" >&2\n"
                            "for last; do :; done\n"
                            "case \"$last\" in\n"
                            "  *crash*) kill -SEGV $$ ;;\n"
                            "  *oom*) kill -KILL $$ ;;\n"
                            "esac\n"
                            "exec '" BEATCLIMB_EXE "' \"$@\"\n";
  fs::permissions(standIn, fs::perms::owner_all);

  AnalyzeBatch::Options options;
  options.executable = standIn.string();
  options.dataDir = data.str();
  options.jobs = 3;
  options.processors = 7;
  std::ostringstream out, err;
  const int status = AnalyzeBatch::run({{crash, true}, {good, true}, {killed, true}}, options, out, err);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(CliOutcome::linesOf(out.str()).size(), 1u) << out.str();
  EXPECT_TRUE(has(out.str(), good)) << out.str();
  EXPECT_TRUE(has(err.str(), "beatclimb: " + crash + ": the analysis was ended by signal 11 (Segmentation fault)\n"))
      << err.str();
  EXPECT_TRUE(has(err.str(), "beatclimb: " + killed +
                                 ": the analysis was ended by signal 9 (Killed), as the system ends a process that "
                                 "runs out of memory\n"))
      << err.str();
  EXPECT_TRUE(has(err.str(), "beatclimb: analyze: 3 songs: 1 done, 2 failed, 0 skipped (cached)\n")) << err.str();
  const std::string lines = err.str();
  std::size_t shares = 0;
  for (std::size_t at = lines.find("share 3\n"); at != std::string::npos; at = lines.find("share 3\n", at + 1)) ++shares;
  EXPECT_EQ(shares, 3u) << "7 processors among 3 jobs: each told of 3, rounded up; " << lines;
}

TEST_F(LibraryCliTest, AProgramThatCannotStartFailsEachSong) {
  AnalyzeBatch::Options options;
  options.executable = (scratch.path() / "missing").string();
  options.dataDir = data.str();
  std::ostringstream out, err;
  // The two songs need not exist, since no child gets as far as opening them. Three lines are
  // expected: one for each song and the closing count.
  EXPECT_EQ(AnalyzeBatch::run({{"a.wav", false}, {"b.wav", false}}, options, out, err), 1);
  EXPECT_EQ(CliOutcome::linesOf(err.str()).size(), 3u) << err.str();
  EXPECT_TRUE(has(err.str(), "beatclimb: a.wav: services: ")) << err.str();
}

}  // namespace
}  // namespace beatclimb
