/*
 * Puts a PluginWrapper into a headless world and watches it fill the shared list References::songs
 * from a SongLibrary. The library walks real folders, made in a temporary directory, on a thread
 * of its own, while the wrapper carries its finds into the list as frames run. A wrapper given
 * just the sources stops its walk when destroyed; one handed an existing library leaves it
 * running. Because the walk keeps its own time, the tests loop until complete() or a deadline.
 */
#include "menu/PluginWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "menu/MenuTestTree.h"
#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::numbered;
using testing_support::touch;

class PluginWrapperTest : public ::testing::Test {
 protected:
  // The list is static and outlives each test, so it is copied at construction and put back here.
  ~PluginWrapperTest() override { References::songs = songs_; }

  // Declared before run, so destroyed after it: the world and its wrappers are gone before the
  // directory object is.
  TempDir dir;
  platform::HeadlessRunner run;

 private:
  std::vector<std::string> songs_ = References::songs;
};

TEST_F(PluginWrapperTest, TheDesktopBuildFillsTheSongListFromFoldersFrameByFrame) {
  for (int f = 0; f < 40; ++f) touch(dir.path() / "Music" / numbered("f", f) / "song.wav");
  // The demo lies outside Music, so the walk cannot find it; with the 40 folder songs it makes the
  // 41 expected below.
  touch(dir.path() / "demo" / "Demo.ogg");
  SongLibrarySources sources;
  sources.musicFolders = std::vector<std::string>{(dir.path() / "Music").string()};
  sources.alwaysListed = {(dir.path() / "demo" / "Demo.ogg").string()};
  References::songs = {"/left/over/from/the/last/menu.wav"};

  LogCapture log;
  auto& wrapper = run.world().createObject("Songs").addComponent<PluginWrapper>(sources);
  ASSERT_NE(wrapper.library(), nullptr) << "a desktop build searches folders";
  EXPECT_EQ(References::songs, std::vector<std::string>{sources.alwaysListed[0]})
      << "a fresh list, the demo songs in it before the first frame";

  // The deadline turns a walk that hangs into a failed test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!wrapper.library()->complete() && std::chrono::steady_clock::now() < deadline) {
    const std::vector<std::string> before = References::songs;
    run.run(1);
    // The size is asserted first because std::equal reads before.size() entries from the new list.
    ASSERT_GE(References::songs.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), References::songs.begin())) << "only appended";
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // One more frame lets the wrapper take over whatever arrived after its last look.
  run.run(1);
  EXPECT_EQ(References::songs, wrapper.library()->songs());
  EXPECT_EQ(References::songs.size(), 41u);
  for (const std::string& song : References::songs) EXPECT_TRUE(log.has(song)) << song;
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("music-search plug-in"), std::string::npos) << "the phone's plug-in is never asked: " << line;
  }
}

TEST_F(PluginWrapperTest, LeavingTheMenuCancelsTheWalk) {
  for (int f = 0; f < 300; ++f) touch(dir.path() / "Music" / numbered("f", f) / "song.wav");
  SongLibrarySources sources;
  sources.musicFolders = std::vector<std::string>{(dir.path() / "Music").string()};
  platform::GameObject& object = run.world().createObject("Songs");
  auto& wrapper = object.addComponent<PluginWrapper>(sources);
  run.run(1);
  wrapper.destroy();  // most likely with the walk still going
  // Removed at the end of the frame, with the walk stopped and its thread
  // joined: a walk writing into a freed library is what the sanitizers catch.
  run.run(1);
  EXPECT_EQ(object.getComponent<PluginWrapper>(), nullptr);
}

// A session's library outlives the menu: a later visit lists every song
// before its first frame, without walking the folders again, and leaving
// the menu mid-walk lets the walk go on for the next visit.
TEST_F(PluginWrapperTest, AKeptLibraryIsWalkedOnceForEveryVisit) {
  for (int f = 0; f < 300; ++f) touch(dir.path() / "Music" / numbered("f", f) / "song.wav");
  SongLibrarySources sources;
  sources.musicFolders = std::vector<std::string>{(dir.path() / "Music").string()};
  // The test holds a reference of its own, so the library survives the destroyed wrapper.
  const auto kept = std::make_shared<SongLibrary>(sources);

  platform::GameObject& first = run.world().createObject("Songs");
  first.addComponent<PluginWrapper>(sources, kept);
  run.run(1);
  first.destroy();
  run.run(1);
  EXPECT_FALSE(kept->cancelled()) << "the walk goes on after the menu is left";

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!kept->complete() && std::chrono::steady_clock::now() < deadline) {
    // No wrapper is left to run, so the test polls the library itself.
    kept->poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(kept->complete());
  ASSERT_EQ(kept->size(), 300u);

  // Works as a probe: a new walk would list it, so a count still at 300 points to the finished
  // list being reused.
  touch(dir.path() / "Music" / "added later.wav");
  References::songs.clear();
  auto& again = run.world().createObject("Songs again").addComponent<PluginWrapper>(sources, kept);
  EXPECT_EQ(again.library(), kept.get());
  EXPECT_EQ(References::songs, kept->songs()) << "every song at once";
  run.run(3);
  EXPECT_EQ(References::songs.size(), 300u) << "the folders are not walked again by a visit";

  ASSERT_TRUE(again.refresh());
  // Both loops share one deadline, so the 20 seconds cover the first walk and the refresh
  // together.
  while (!kept->complete() && std::chrono::steady_clock::now() < deadline) {
    run.run(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  run.run(1);
  ASSERT_EQ(References::songs.size(), 301u) << "a refresh adds the song added since, and only that";
  EXPECT_EQ(References::songs.back(), (dir.path() / "Music" / "added later.wav").string());
}

}  // namespace
}  // namespace beatclimb
