#include "pipeline/MusicHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pipeline/References.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

using testing_support::SharedSongState;
using testing_support::TempDir;

class MusicHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadedId_ = MusicHandler::addListener([this] { ++loadedCalls; });
    failedId_ = MusicHandler::addFailureListener([this] { ++failedCalls; });
  }
  void TearDown() override {
    MusicHandler::removeListener(loadedId_);
    MusicHandler::removeFailureListener(failedId_);
  }

  std::string writeSong(const std::string& relative, float seconds = 0.5f) {
    const auto path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testing_support::writeWav(path, 2, 22050, testing_support::synthSong(seconds, 22050, 2));
    return path.string();
  }

  // Runs one load to its end, stepping frames as the game loop would.
  void load(const std::string& path, bool playOnLoad = false) {
    const platform::RoutineId id = scheduler.start(MusicHandler::loadMusic(path, false, playOnLoad));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (id != 0 && scheduler.isRunning(id)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "load of " << path << " never completed";
      scheduler.step(scheduler.now() + 0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  SharedSongState state;
  TempDir dir;
  platform::RoutineScheduler scheduler;
  int loadedCalls = 0;
  int failedCalls = 0;

 private:
  platform::ListenerId loadedId_ = 0;
  platform::ListenerId failedId_ = 0;
};

TEST_F(MusicHandlerTest, LoadsIntoTheStoppedSourceAndResetsTheClock) {
  const std::string path = writeSong("albums/Some Song.v2.wav");
  References::currentSongTime = 12.5f;

  load(path);

  ASSERT_NE(state.source.clip(), nullptr);
  EXPECT_EQ(state.source.clip(), MusicHandler::clip);
  EXPECT_EQ(state.source.clip()->name(), "Some Song.v2");
  EXPECT_EQ(References::currentSong, "Some Song.v2");
  EXPECT_FALSE(state.source.isPlaying());
  EXPECT_EQ(state.source.time(), 0.0f);
  EXPECT_EQ(References::currentSongTime, 0.0f);
  EXPECT_EQ(loadedCalls, 1);
  EXPECT_EQ(failedCalls, 0);
  EXPECT_FALSE(MusicHandler::lastFailure().has_value());
}

TEST_F(MusicHandlerTest, PlayOnLoadStartsPlayback) {
  load(writeSong("song.wav"), true);
  EXPECT_TRUE(state.source.isPlaying());
}

TEST_F(MusicHandlerTest, SongIndexFollowsTheSongList) {
  const std::string listed = writeSong("listed.wav");
  const std::string unlisted = writeSong("unlisted.wav");
  References::songs = {"/elsewhere/first.wav", listed};
  References::songIndex = 7;

  load(listed);
  EXPECT_EQ(References::songIndex, 1);
  EXPECT_EQ(References::prevSongIndex, 7);

  load(unlisted);
  EXPECT_EQ(References::songIndex, -1);
  EXPECT_EQ(References::prevSongIndex, 1);
}

TEST_F(MusicHandlerTest, LoadingTheSameFileAgainDecodesANewClip) {
  const std::string path = writeSong("again.wav");
  load(path);
  const platform::AudioClipPtr first = MusicHandler::clip;

  load(path);

  ASSERT_NE(MusicHandler::clip, nullptr);
  EXPECT_NE(MusicHandler::clip, first);
  EXPECT_FALSE(first->loaded()) << "the old clip's audio data is released";
  EXPECT_TRUE(MusicHandler::clip->loaded());
  EXPECT_EQ(loadedCalls, 2);
}

TEST_F(MusicHandlerTest, WritesTheLoaderLogLines) {
  std::vector<std::string> lines;
  platform::Log::toSink([&](std::string_view line) { lines.emplace_back(line); });
  load(writeSong("Logged.wav"));
  platform::Log::quiet();

  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Logged is getting processed.");
  EXPECT_EQ(lines[1].rfind("Music loading!   ", 0), 0u) << lines[1];
  EXPECT_GT(lines[1].size(), std::string("Music loading!   ").size());
  EXPECT_EQ(lines[2], "Logged");
}

// A song that cannot be decoded reaches the caller as a failure naming the
// file; it must not look like a load that is still on its way.
TEST_F(MusicHandlerTest, AFailedLoadIsReportedAndLeavesTheSongFieldsAlone) {
  struct Case {
    const char* label;
    std::string path;
  };
  const std::string textFile = (dir.path() / "notes.wav").string();
  std::ofstream(textFile) << "this is not audio\n";
  const std::string emptyFile = (dir.path() / "empty.wav").string();
  std::ofstream{emptyFile};
  const std::vector<Case> cases = {
      {"missing", (dir.path() / "missing.wav").string()},
      {"not audio", textFile},
      {"empty", emptyFile},
      {"a directory", dir.str()},
  };
  const std::string good = writeSong("good.wav");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    References::songs = {good};
    load(good);
    const int loadedBefore = loadedCalls;
    const int failedBefore = failedCalls;

    load(c.path);

    EXPECT_EQ(failedCalls, failedBefore + 1);
    EXPECT_EQ(loadedCalls, loadedBefore);
    ASSERT_TRUE(MusicHandler::lastFailure().has_value());
    EXPECT_EQ(MusicHandler::lastFailure()->path, c.path);
    EXPECT_FALSE(MusicHandler::lastFailure()->reason.empty());
    EXPECT_EQ(References::currentSong, "good");
    EXPECT_EQ(References::songIndex, 0);
    EXPECT_EQ(state.source.clip(), nullptr) << "the old song was released before the load";
    EXPECT_EQ(MusicHandler::clip, nullptr);
  }
}

TEST_F(MusicHandlerTest, ASuccessfulLoadClearsTheLastFailure) {
  load((dir.path() / "missing.wav").string());
  ASSERT_TRUE(MusicHandler::lastFailure().has_value());
  load(writeSong("fine.wav"));
  EXPECT_FALSE(MusicHandler::lastFailure().has_value());
}

TEST_F(MusicHandlerTest, RemovedListenersAreNotCalled) {
  int calls = 0;
  const platform::ListenerId id = MusicHandler::addListener([&] { ++calls; });
  MusicHandler::removeListener(id);
  load(writeSong("quiet.wav"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(loadedCalls, 1);
}

TEST(MusicHandlerSongName, IsTheFileNameWithoutDirectoryAndLastExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/sdcard/Music/Song.mp3", "Song"},
      {"Song.mp3", "Song"},
      {"/music/live.at.home.wav", "live.at.home"},
      {"/music.d/untitled", "untitled"},
      {"/music/Ünïcode Sông.mp3", "Ünïcode Sông"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(MusicHandler::songName(path), name) << path;
}

TEST(MusicHandlerAudioType, IsSetWhenAHandlerIsCreated) {
  MusicHandler::audioType = platform::AudioType::Unknown;
  MusicHandler handler;
  EXPECT_EQ(MusicHandler::audioType, MusicHandler::audioTypeForThisSystem());
  EXPECT_NE(MusicHandler::audioType, platform::AudioType::Unknown);
}

}  // namespace
}  // namespace beatclimb
