/*
 * Checks the song list that a background walk fills while the menu polls it once per frame. A
 * library gets its sources, start lists the fixed songs and begins the walk, and each poll moves a
 * limited number of found songs into the list until it is complete. An index, once given, must
 * keep its song through polls, appends and rescans, because callers hold on to it. The last test
 * covers the facts shown for a row, which are remembered until they are forgotten.
 */
#include "menu/SongLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "menu/MenuTestTree.h"
#include "pipeline/References.h"
#include "storage/FileHandler.h"
#include "storage/support/CacheSample.h"
#include "support/TempDir.h"
#include "support/WithoutPrivileges.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::relativeTo;
using testing_support::TempDir;
using testing_support::numbered;
using testing_support::touch;

// Polls as a menu would, one poll per frame, until the library is complete;
// returns the number of frames.
int fill(SongLibrary& library, std::size_t perFrame = SongLibrary::kSongsPerPoll) {
  // The deadline ends the loop if the walk never finishes, so the test then fails on its own
  // expectations instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int frames = 0;
  while (!library.complete() && std::chrono::steady_clock::now() < deadline) {
    library.poll(perFrame);
    ++frames;
    // Gives the walking thread time to find more between two polls.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return frames;
}

class SongLibraryTest : public ::testing::Test {
 protected:
  SongLibrarySources sourcesOf(std::vector<fs::path> roots, std::vector<std::string> demo = {}) {
    SongLibrarySources sources;
    // Engages the optional even when no roots are given: an empty list means no folders, while an
    // unset one means the user's own music folder.
    sources.musicFolders.emplace();
    for (const fs::path& r : roots) sources.musicFolders->push_back(r.string());
    sources.alwaysListed = std::move(demo);
    return sources;
  }

  TempDir dir;
  fs::path music = dir.path() / "Music";
  fs::path more = dir.path() / "More";
  fs::path demo = dir.path() / "demo";
};

TEST_F(SongLibraryTest, FillsOverFramesInTheSearchOrderWithIndicesThatNeverChange) {
  // 3 folders of 4 songs and 2 in the root: 14 songs, 2 demo songs first.
  for (const char* folder : {"A", "B", "C"}) {
    for (int i = 0; i < 4; ++i) touch(music / folder / (numbered("s", i) + ".mp3"));
  }
  touch(music / "r0.wav");
  touch(music / "r1.wav");
  touch(demo / "Demo One.ogg");
  touch(demo / "Demo Two.ogg");
  const std::vector<std::string> demoSongs = {(demo / "Demo One.ogg").string(), (demo / "Demo Two.ogg").string()};

  SongLibrary library(sourcesOf({music}, demoSongs));
  EXPECT_EQ(library.size(), 0u) << "nothing before start";
  library.start();
  // Read before any poll, so these songs must come from start itself and not from the walk.
  EXPECT_EQ(library.songs(), demoSongs) << "the demo songs at once, before any frame";
  EXPECT_FALSE(library.complete());

  std::vector<std::string> seen = library.songs();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!library.complete() && std::chrono::steady_clock::now() < deadline) {
    const std::size_t before = library.size();
    // The 14 searched songs need at least 5 polls at 3 a time, so the checks below see the list in
    // several stages of growth.
    const std::size_t added = library.poll(3);
    EXPECT_LE(added, 3u) << "a bounded share per frame";
    EXPECT_EQ(library.size(), before + added);
    // Compares with the list as it was before this poll, so a song inserted or moved among the
    // earlier ones is caught at once.
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(library.path(i), seen[i]) << "index " << i << " moved";
    seen = library.songs();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(library.complete());

  std::vector<std::string> expected = demoSongs;
  // The plain search serves as the reference: the library must list the same songs in the same
  // order, only spread over frames.
  const std::vector<std::string> searched = searchm::searchDirectories(music.string(), searchm::kDesktopSongPattern);
  expected.insert(expected.end(), searched.begin(), searched.end());
  EXPECT_EQ(library.songs(), expected) << "the search's own order";
  EXPECT_EQ(library.size(), 16u);
  // Indices 0 and 1 are the demo songs and 2 to 5 are folder A's four, so this is the last song of
  // A.
  EXPECT_EQ(library.indexOf(expected[5]), 5u);
  EXPECT_EQ(library.indexOf("/not/listed.wav"), std::nullopt);
  EXPECT_EQ(library.poll(), 0u);
}

TEST_F(SongLibraryTest, RootsInTurnEachSongOnceAndAMissingOrUnreadableRootSkipped) {
  touch(music / "a.wav");
  touch(music / "Inner" / "i.wav");
  touch(more / "m.wav");
  touch(demo / "d.wav");
  fs::create_directories(dir.path() / "Locked");
  touch(dir.path() / "Locked" / "l.wav");
  fs::permissions(dir.path() / "Locked", fs::perms::none);
  testing_support::withoutPrivileges(dir.path() / "Locked", [&] {
    // Music again, a folder inside it, a demo folder's song found by a search,
    // a path with ".." in it: each song is listed once, where it was first met.
    SongLibrary library(sourcesOf({dir.path() / "missing", dir.path() / "Locked", music, music / "Inner", more,
                                   music / ".." / "demo"},
                                  {(demo / "d.wav").string()}));
    // The library is created, started and filled within the helper's call, so the walk itself
    // meets the locked folder under the conditions the helper sets.
    library.start();
    fill(library);
    // The demo song was listed by start, so finding it again through Music/../demo adds nothing.
    // Inner/i.wav precedes a.wav because a folder's songs come after those of its subfolders, and
    // the separate Inner root then has nothing new to give.
    return library.complete() &&
           relativeTo(dir.path(), library.songs()) ==
               std::vector<std::string>{"demo/d.wav", "Music/Inner/i.wav", "Music/a.wav", "More/m.wav"};
  });
  // Restored so that the temporary directory can be emptied.
  fs::permissions(dir.path() / "Locked", fs::perms::owner_all);
}

TEST_F(SongLibraryTest, NoSongsIsACompleteEmptyList) {
  fs::create_directories(music / "empty");
  SongLibrary library(sourcesOf({music, dir.path() / "missing"}));
  library.start();
  fill(library);
  EXPECT_TRUE(library.complete());
  EXPECT_EQ(library.size(), 0u);
}

TEST_F(SongLibraryTest, WithoutFoldersItSearchesTheUsersMusicFolder) {
  touch(dir.path() / "home" / "Music" / "Album" / "track.flac");
  // Copied into a string because the pointer from getenv may no longer be valid after setenv, and
  // kept optional because an unset variable is not the same as an empty one.
  const std::optional<std::string> oldHome = std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
  const std::optional<std::string> oldPath = std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
  setenv("HOME", (dir.path() / "home").c_str(), 1);
  setenv("PATH", (dir.path() / "no-bin").c_str(), 1);  // no xdg-user-dir: $HOME/Music
  SongLibrary library(SongLibrarySources{});
  library.start();
  // The walk has to finish before the environment is put back, or it could look up the real home
  // folder.
  fill(library);
  oldHome ? setenv("HOME", oldHome->c_str(), 1) : unsetenv("HOME");
  oldPath ? setenv("PATH", oldPath->c_str(), 1) : unsetenv("PATH");
  EXPECT_EQ(relativeTo(dir.path(), library.songs()), std::vector<std::string>{"home/Music/Album/track.flac"});
}

TEST_F(SongLibraryTest, CancellingStopsTheWalkAndKeepsWhatIsListed) {
  // Enough folders that the walk is still going when it is cancelled.
  for (int f = 0; f < 300; ++f) touch(music / numbered("f", f) / "s.wav");
  touch(demo / "d.wav");
  SongLibrary library(sourcesOf({music}, {(demo / "d.wav").string()}));
  library.start();
  // Takes at most one song from the walk, so the list holds one or two entries, the demo song
  // included, when it is cancelled.
  library.poll(1);
  const std::size_t listed = library.size();
  library.cancel();
  EXPECT_TRUE(library.cancelled());
  EXPECT_FALSE(library.complete());
  // Leaves time for a walk that ignored the cancel to deliver songs, which the next poll would
  // then show.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(library.poll(), 0u) << "nothing is added once cancelled";
  EXPECT_EQ(library.size(), listed);
  EXPECT_EQ(library.path(0), (demo / "d.wav").string());
}

TEST_F(SongLibraryTest, DestroyingTheLibraryMidWalkStopsItsThread) {
  for (int f = 0; f < 300; ++f) touch(music / numbered("f", f) / "s.wav");
  // Repeated because the moment at which the destructor meets the walk differs from round to
  // round.
  for (int round = 0; round < 5; ++round) {
    SongLibrary library(sourcesOf({music}));
    library.start();
  }  // each destructor cancels and joins; the sanitizers see a leak or race otherwise
  SUCCEED();
}

TEST_F(SongLibraryTest, AnAppendedSongKeepsItsIndexAndIsNotListedTwice) {
  touch(music / "a.wav");
  touch(music / "b.wav");
  SongLibrary library(sourcesOf({music}));
  library.start();
  // No poll has run yet, so the list is empty and the song takes index 0. When the walk reaches
  // b.wav later it is already listed, which is why a.wav ends up second.
  EXPECT_EQ(library.append((music / "b.wav").string()), 0u) << "dropped before the walk found it";
  fill(library);
  EXPECT_EQ(relativeTo(music, library.songs()), (std::vector<std::string>{"b.wav", "a.wav"}));
  // The extra "." names the same file, so the existing index 1 comes back and nothing is added.
  EXPECT_EQ(library.append((music / "." / "a.wav").string()), 1u);
}

TEST_F(SongLibraryTest, ARescanAppendsWhatIsNewAndWaitsForAWalkToEnd) {
  touch(music / "a.wav");
  touch(music / "b.wav");
  SongLibrary library(sourcesOf({music}));
  EXPECT_FALSE(library.rescan()) << "before start";
  library.start();
  EXPECT_FALSE(library.rescan()) << "a walk under way";
  fill(library);
  ASSERT_EQ(relativeTo(music, library.songs()), (std::vector<std::string>{"a.wav", "b.wav"}));

  touch(music / "New" / "c.wav");
  // A removed song keeps its place, since dropping it would shift b.wav from index 1 to 0.
  fs::remove(music / "a.wav");
  ASSERT_TRUE(library.rescan());
  // The list counts as unfinished again until polls have taken in the second walk.
  EXPECT_FALSE(library.complete());
  fill(library);
  EXPECT_TRUE(library.complete());
  EXPECT_EQ(relativeTo(music, library.songs()), (std::vector<std::string>{"a.wav", "b.wav", "New/c.wav"}))
      << "appended, each song once, indices kept (a song gone since stays)";
}

// A row's facts are read when it is first shown and remembered per key,
// the cache state per file of the key.
TEST_F(SongLibraryTest, RowsAreReadWhenShownAndRememberedUntilForgotten) {
  const testing_support::ScopedDataPath data;
  // The current song is a global that this test overwrites, so it is put back at the end.
  const std::string previousSong = References::currentSong;
  const testing_support::CacheSample cached = testing_support::CacheSample::write(music / "A" / "Track 01.wav");
  testing_support::CacheSample::write(music / "B" / "Track 01.wav", 1);  // the other album's: same key
  touch(music / "Fresh.mp3");
  SongLibrary library(sourcesOf({music}));
  library.start();
  fill(library);
  ASSERT_EQ(relativeTo(music, library.songs()),
            (std::vector<std::string>{"A/Track 01.wav", "B/Track 01.wav", "Fresh.mp3"}));

  // This first reading also fills the memory that the later checks rely on: the cache and score
  // saved below must not show until the row is forgotten.
  EXPECT_FALSE(library.row(0).cached);
  EXPECT_EQ(library.row(0).bestScore, std::nullopt);
  EXPECT_EQ(library.row(2).title, "Fresh");
  EXPECT_EQ(library.row(2).key, "FRESH");

  // A run caches album A's song and scores on it.
  ASSERT_TRUE(FileHandler::saveSongCache(cached.songPath, *cached.clip, cached.level, cached.spectrum).saved);
  // saveLevelScore is given no song, so the current song must be set first for the score to land
  // under the key that rows 0 and 1 share.
  References::currentSong = "Track 01";
  ASSERT_TRUE(FileHandler::saveLevelScore(300));
  EXPECT_FALSE(library.row(0).cached) << "remembered: no file is read again for a row already shown";
  EXPECT_EQ(library.row(1).bestScore, std::nullopt) << "remembered for the key";

  // Forgetting row 0 also drops what was remembered for its key, so row 1, which has the same key,
  // shows the new score of 300 as well.
  library.forget(0);
  EXPECT_TRUE(library.row(0).cached);
  EXPECT_EQ(library.row(0).bestScore, 300);
  EXPECT_FALSE(library.row(1).cached) << "the key's folder holds album A's cache, not B's";
  EXPECT_EQ(library.row(1).bestScore, 300) << "the score is the key's";
  EXPECT_FALSE(library.row(2).cached);
  References::currentSong = previousSong;
}

}  // namespace
}  // namespace beatclimb
