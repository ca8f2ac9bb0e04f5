#include "menu/PluginWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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
  ~PluginWrapperTest() override { References::songs = songs_; }

  TempDir dir;
  platform::HeadlessRunner run;

 private:
  std::vector<std::string> songs_ = References::songs;
};

TEST_F(PluginWrapperTest, TheDesktopBuildFillsTheSongListFromFoldersFrameByFrame) {
  for (int f = 0; f < 40; ++f) touch(dir.path() / "Music" / numbered("f", f) / "song.wav");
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

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!wrapper.library()->complete() && std::chrono::steady_clock::now() < deadline) {
    const std::vector<std::string> before = References::songs;
    run.run(1);
    ASSERT_GE(References::songs.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), References::songs.begin())) << "only appended";
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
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

}  // namespace
}  // namespace beatclimb
