// From the search to the loaded clip: every song the desktop search finds
// must reach the shared audio source, whatever its name holds and whatever
// its format, decoded by its contents.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "menu/searchm.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/audio/AudioFileWriter.h"
#include "platform/core/RoutineScheduler.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

void writeSong(const fs::path& path, platform::AudioFileFormat format, int rate) {
  const platform::AudioClip clip("song", 1, rate, testing_support::synthSong(0.3f, rate, 1));
  std::string error;
  ASSERT_TRUE(platform::writeAudioFile(path.string(), clip, format, &error)) << error;
}

TEST(SongPathLoad, EverySongTheSearchFindsLoadsByPathInAnyFormat) {
  using F = platform::AudioFileFormat;
  testing_support::TempDir dir;
  const fs::path root = dir.path() / "My Music #1";
  fs::create_directories(root / "100% pure?");
  struct Song {
    const char* name;
    F format;
    int rate;
  };
  const Song songs[] = {
      {"100% pure?/track #2 %20 ?.wav", F::WavPcm16, 22050},
      {"a b  c.FLAC", F::Flac, 22050},
      {"why? (live).ogg", F::OggVorbis, 22050},
      {"50% off #deal.opus", F::OggOpus, 48000},
      {"file%3A.MP3", F::Mp3, 22050},
      {"wav inside.mp3", F::WavPcm16, 22050},  // the extension lies; the contents decide
  };
  for (const Song& s : songs) writeSong(root / s.name, s.format, s.rate);

  const std::vector<std::string> found = searchm::searchDirectories(root.string(), searchm::kDesktopSongPattern);
  ASSERT_EQ(found.size(), std::size(songs));

  testing_support::SharedSongState state;
  MusicHandler handler;  // the audio type this system would ask for: a hint the decoder does not need
  platform::RoutineScheduler scheduler;
  References::songs = found;
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(found[i]);
    const platform::RoutineId id = scheduler.start(MusicHandler::loadMusic(found[i], false, false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (id != 0 && scheduler.isRunning(id) && std::chrono::steady_clock::now() < deadline) {
      scheduler.step(scheduler.now() + 0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(MusicHandler::lastFailure().has_value())
        << (MusicHandler::lastFailure() ? MusicHandler::lastFailure()->reason : "");
    ASSERT_NE(state.source.clip(), nullptr);
    EXPECT_GT(state.source.clip()->length(), 0.2f);
    EXPECT_EQ(References::currentSong, MusicHandler::songName(found[i]));
    EXPECT_EQ(References::songIndex, static_cast<int>(i));
  }
}

}  // namespace
}  // namespace beatclimb
