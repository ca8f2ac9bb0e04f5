#include "pipeline/MusicHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pipeline/References.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioDecoder.h"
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
    writeSongAt(path.string(), seconds);
    return path.string();
  }
  // The song, scaled by gain: the same size for every gain.
  static void writeSongAt(const std::string& path, float seconds, float gain = 1) {
    std::vector<float> samples = testing_support::synthSong(seconds, 22050, 2);
    for (float& v : samples) v *= gain;
    testing_support::writeWav(path, 2, 22050, samples);
  }
  static std::vector<float> readWav(const std::string& path) {
    std::string error;
    const platform::AudioClipPtr decoded = platform::decodeAudioFile(path, &error);
    if (!decoded) ADD_FAILURE() << error;
    if (!decoded) return {};
    return {decoded->data().begin(), decoded->data().end()};
  }
  static std::uint64_t decodesSent() { return platform::AudioClipRequest::decodesSent(); }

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

// The same file loaded again is not decoded again: the loader kept its
// samples, and the load completes at once. The old clip is still released
// first and the new load gets a clip object of its own, over the kept
// samples.
TEST_F(MusicHandlerTest, LoadingTheSameFileAgainGivesANewClipOverTheKeptSamples) {
  const std::string path = writeSong("again.wav");
  load(path);
  const platform::AudioClipPtr first = MusicHandler::clip;
  ASSERT_NE(first, nullptr);
  const std::vector<float> samples(first->data().begin(), first->data().end());
  const std::uint64_t decodes = decodesSent();

  EXPECT_EQ(scheduler.start(MusicHandler::loadMusic(path, false, false)), 0u) << "done in its first step";

  EXPECT_EQ(decodesSent(), decodes) << "no second decode";
  ASSERT_NE(MusicHandler::clip, nullptr);
  EXPECT_NE(MusicHandler::clip, first) << "a new clip object";
  EXPECT_EQ(state.source.clip(), MusicHandler::clip);
  EXPECT_FALSE(first->loaded()) << "the old clip's audio data is released";
  EXPECT_EQ(first->name(), "again") << "a clip handed out is not changed by the next load";
  ASSERT_TRUE(MusicHandler::clip->loaded());
  EXPECT_EQ(MusicHandler::clip->name(), "again");
  EXPECT_EQ(MusicHandler::clip->channels(), 2);
  EXPECT_EQ(MusicHandler::clip->frequency(), 22050);
  EXPECT_TRUE(std::ranges::equal(MusicHandler::clip->data(), samples));
  EXPECT_EQ(loadedCalls, 2);
}

// Whatever tells this file from the one decoded, the song is decoded again
// and the new load plays the file as it is now.
TEST_F(MusicHandlerTest, AChangedFileIsDecodedAgain) {
  struct Case {
    const char* label;
    std::function<void(const std::string&)> change;
    float seconds;  // of the song the load must then hold
  };
  const std::vector<Case> cases = {
      {"longer", [](const std::string& p) { writeSongAt(p, 0.75f); }, 0.75f},
      {"same size, other samples", [](const std::string& p) { writeSongAt(p, 0.5f, 0.25f); }, 0.5f},
      {"only its modification time",
       [](const std::string& p) {
         std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) - std::chrono::hours(1));
       },
       0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = writeSong(std::string(c.label) + ".wav");
    load(path);
    const std::uint64_t decodes = decodesSent();

    c.change(path);
    load(path);

    EXPECT_EQ(decodesSent(), decodes + 1);
    ASSERT_NE(MusicHandler::clip, nullptr);
    EXPECT_EQ(MusicHandler::clip->samples(), static_cast<int>(c.seconds * 22050));
    const std::vector<float> expected = readWav(path);
    EXPECT_TRUE(std::ranges::equal(MusicHandler::clip->data(), expected));
  }
}

// A preload decodes the song without touching what plays: the preview goes
// on, the song fields stay, nobody is told. The load after it then takes
// that decode, whether it has finished or not, and a second preload of the
// same song does nothing.
TEST_F(MusicHandlerTest, APreloadThenALoadDecodesOnceAndLeavesThePreviewAlone) {
  References::songs = {writeSong("preview.wav"), writeSong("chosen.wav")};
  load(References::songs[0], true);
  const platform::AudioClipPtr preview = state.source.clip();
  const std::uint64_t decodes = decodesSent();

  MusicHandler::preload(References::songs[1]);
  MusicHandler::preload(References::songs[1]);

  EXPECT_EQ(decodesSent(), decodes + 1);
  EXPECT_EQ(state.source.clip(), preview);
  EXPECT_TRUE(state.source.isPlaying());
  EXPECT_TRUE(preview->loaded());
  EXPECT_EQ(References::currentSong, "preview");
  EXPECT_EQ(References::songIndex, 0);
  EXPECT_EQ(loadedCalls, 1);

  load(References::songs[1]);

  EXPECT_EQ(decodesSent(), decodes + 1) << "the load took the preload's decode";
  ASSERT_NE(state.source.clip(), nullptr);
  EXPECT_EQ(state.source.clip()->name(), "chosen");
  EXPECT_EQ(References::songIndex, 1);
  EXPECT_EQ(loadedCalls, 2);

  MusicHandler::preload(References::songs[1]);
  EXPECT_EQ(decodesSent(), decodes + 1) << "already decoded";
}

// A file that cannot be read is not preloaded: its load decodes and reports
// the failure as before.
TEST_F(MusicHandlerTest, APreloadOfAMissingFileDoesNothing) {
  const std::string missing = (dir.path() / "missing.wav").string();
  const std::uint64_t decodes = decodesSent();
  MusicHandler::preload(missing);
  EXPECT_EQ(decodesSent(), decodes);
  load(missing);
  EXPECT_EQ(failedCalls, 1);
}

// The loader keeps one song: loading another frees the first one's samples
// (nothing else holds them once its clips are released), and the first one
// is decoded again when it comes back.
TEST_F(MusicHandlerTest, LoadingAnotherSongLetsGoOfTheKeptOne) {
  const std::string first = writeSong("first.wav");
  const std::string second = writeSong("second.wav");
  load(first);
  const std::weak_ptr<const platform::SampleVector> firstSamples = MusicHandler::clip->dataHandle();
  const std::uint64_t decodes = decodesSent();

  load(second);
  EXPECT_TRUE(firstSamples.expired()) << "one song's samples at most";
  load(first);

  EXPECT_EQ(decodesSent(), decodes + 2);
  EXPECT_EQ(References::currentSong, "first");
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
