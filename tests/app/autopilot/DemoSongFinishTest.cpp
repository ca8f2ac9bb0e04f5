// The proof that a bundled level can be finished: the built game plays the
// shortest demo song by itself, headless, from a fresh data folder (so the
// analysis, the first start's profile and the tutorial come first, as for a
// new player), and reaches the end screen without a death; then again for a
// returning player whose song is not analysed yet (the profile kept, the
// song's cache gone): the most common way a song is first played, and a
// run of its own. One song keeps the suite cheap; the others are checked
// with the command in the README.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/support/CliRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The smallest .ogg of the demo folder: the songs share one encoding, so
// the smallest file is the shortest song.
fs::path shortestDemoSong() {
  fs::path best;
  std::uintmax_t bestSize = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(BEATCLIMB_DEMO_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".ogg") continue;
    if (best.empty() || e.file_size() < bestSize) {
      best = e.path();
      bestSize = e.file_size();
    }
  }
  return best;
}

TEST(DemoSongFinish, TheAutopilotFinishesTheShortestDemoSongWithoutADeath) {
  const fs::path song = shortestDemoSong();
  ASSERT_FALSE(song.empty()) << "no demo song in " << BEATCLIMB_DEMO_DIR;
  testing_support::TempDir data;
  testing_support::TempDir scratch;
  for (const char* player : {"a first-time player", "a returning player, the song not analysed"}) {
    const testing_support::CliOutcome r = testing_support::runCli(
        {"play", "--headless", "--autopilot", "--summary", "--data", data.path().string(), song.string()}, scratch);
    ASSERT_EQ(r.status, 0) << player << ": " << r.err;
    EXPECT_NE(r.out.find("\"cached\":false"), std::string::npos) << player << ": " << r.out;
    EXPECT_NE(r.out.find("\"completed\":true"), std::string::npos) << player << ", " << song << ": " << r.out;
    EXPECT_NE(r.out.find("\"deaths\":0,"), std::string::npos) << player << ", " << song << ": " << r.out;
    fs::remove_all(data.path() / "songs");
  }
}

}  // namespace
