/*
 * Runs songs from a WAV file through to a finished level and its cache on disk, and checks what is
 * reported when that fails. A test writes its song into a temporary folder, has prepare() run a
 * SongPreparation to the end, then looks at the result or failure and at the files in the song's
 * folder. The fixture brings its own audio source and data directory, because the song fields in
 * References and the data path are process-wide. It also owns the preparation, so references taken
 * from one last only until the next prepare().
 */
#include "pipeline/SongPreparation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>

#include "pipeline/References.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/DataPath.h"
#include "platform/core/RoutineScheduler.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedDataPath;
using testing_support::SharedSongState;
using testing_support::TempDir;

constexpr int kRate = 22050;  // Hz; half the usual rate keeps the 40-second song quick

// Binary mode keeps the bytes exact for comparing. A file that cannot be opened gives an empty
// string, not an error.
std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class SongPreparationTest : public ::testing::Test {
 protected:
  std::string writeSong(const std::string& name, float seconds, int channels = 2) {
    const fs::path path = songs.path() / name;
    testing_support::writeWav(path, channels, kRate, testing_support::synthSong(seconds, kRate, channels));
    return path.string();
  }

  // Replaces the previous preparation, so a test that prepares twice must copy what it needs from
  // the first run. The returned reference is to the fixture's member, which lets a failed
  // assertion still read the reason through preparation.
  SongPreparation& prepare(const std::string& path) {
    preparation = std::make_unique<SongPreparation>(scheduler);
    preparation->start(path);
    preparation->runToEnd();
    return *preparation;
  }

  fs::path songFolder(const std::string& key) const { return data.path() / "songs" / key; }

  // Members are destroyed in reverse order: the preparation goes before the scheduler it was built
  // with, and the shared song state is put back last.
  SharedSongState state;
  ScopedDataPath data;
  TempDir songs;
  platform::RoutineScheduler scheduler;
  std::unique_ptr<SongPreparation> preparation;
};

TEST_F(SongPreparationTest, PreparesAndCachesAFortySecondSong) {
  const std::string path = writeSong("Forty Seconds.wav", 40.0f);

  ASSERT_TRUE(prepare(path).succeeded()) << preparation->failure()->reason;
  const PreparedSong& song = *preparation->result();

  EXPECT_EQ(song.path, path);
  EXPECT_EQ(song.song, FileHandler::songKey(path));
  EXPECT_NEAR(song.seconds, 40.0f, 1e-3f);
  // Only whole 1024-sample frames count: 40 * 22050 / 1024 = 861.3, so 861. The frames per second
  // are cut down the same way, 861 / 40 = 21.
  const int frames = 40 * kRate / 1024;
  EXPECT_EQ(song.stats.frames, frames);
  EXPECT_EQ(song.samplesPerSecond, frames / 40);
  EXPECT_GE(song.stats.subLevels, 40);
  EXPECT_LE(song.stats.subLevels, 41);
  EXPECT_GE(song.stats.obstacles, song.stats.subLevels / 2);
  EXPECT_LE(song.stats.deadly, song.stats.obstacles);
  EXPECT_LE(song.stats.noteGems, song.stats.gems);
  // Forty seconds hold two cycles of synthSong, each with 16 kicks (8 s, one every 0.5 s) and 56
  // bass hits (7 s, one every 0.125 s). The bound therefore asks for less than a third of the 144
  // bursts.
  EXPECT_GT(std::accumulate(song.stats.peaks.begin(), song.stats.peaks.end(), 0), 40) << "the kicks are onsets";
  EXPECT_GT(song.launchGroups, 0) << "the bass rolls become launch chains";
  EXPECT_GE(song.stats.pads, 4 * song.launchGroups);
  // Seconds 8 to 12 and 28 to 32 of the song carry nothing but faint noise.
  EXPECT_GT(song.stats.levitationFrames, 0) << "the quiet seconds become levitation";
  EXPECT_EQ(song.level.levelSize, static_cast<int>(song.seconds * 10.5f));
  EXPECT_FALSE(song.level.easteregg.has_value());
  EXPECT_EQ(preparation->progress(), 1.0f);

  // Loaded as the loading screen loads: the song is in the source, not playing.
  EXPECT_EQ(References::currentSong, "Forty Seconds");
  EXPECT_FALSE(state.source.isPlaying());

  const fs::path folder = songFolder(song.song);
  for (const char* file : {"level_data.vqx", "level_version.vqx", "spectrum_data.vqx"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  }
  EXPECT_EQ(FileHandler::GetLevelVersion(path), References::VERSION);
  EXPECT_TRUE(FileHandler::isLevelUsable(path));
  // By the whole rule, with the clip the loading screen has at hand.
  const SongCacheStatus status = FileHandler::songCacheStatus(path, state.source.clip().get());
  EXPECT_TRUE(status.usable) << status.reason;

  // The game's read path gives back the level that was generated.
  const auto cached = FileHandler::loadLevel();
  ASSERT_NE(cached, nullptr);
  // The stats are counted afresh from the two fields taken out of the cache, so a match shows that
  // the stored data, not the level in memory, holds the same frames, obstacles, pads and gems.
  Level reread;
  reread.spectralFluxSamples = cached->spectralFluxSamples;
  reread.subLevels = cached->subLevels;
  const LevelStats again = LevelStats::of(reread);
  EXPECT_EQ(again.frames, song.stats.frames);
  EXPECT_EQ(again.obstacles, song.stats.obstacles);
  EXPECT_EQ(again.pads, song.stats.pads);
  EXPECT_EQ(again.gems, song.stats.gems);
  EXPECT_EQ(again.levitationFrames, song.stats.levitationFrames);
  EXPECT_EQ(cached->maxCollectableGems, song.level.maxCollectableGems);
  const auto spectrum = FileHandler::getCurrentSpectrumData();
  ASSERT_TRUE(spectrum.has_value());
  EXPECT_EQ(static_cast<int>(spectrum->size()), frames);
}

TEST_F(SongPreparationTest, TheSameSongGivesTheSameLevelFile) {
  const std::string path = writeSong("Twice.wav", 40.0f);
  const fs::path levelFile = songFolder(FileHandler::songKey(path)) / "level_data.vqx";

  ASSERT_TRUE(prepare(path).succeeded()) << preparation->failure()->reason;
  const std::string first = readAll(levelFile);
  const LevelStats firstStats = preparation->result()->stats;
  // With the first file gone, the bytes compared below must come from the second run; a run that
  // wrote nothing would otherwise pass.
  fs::remove(levelFile);

  ASSERT_TRUE(prepare(path).succeeded()) << preparation->failure()->reason;

  EXPECT_FALSE(first.empty());
  // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
  EXPECT_TRUE(readAll(levelFile) == first) << "the level file differs between two runs";
  EXPECT_EQ(preparation->result()->stats.obstacles, firstStats.obstacles);
}

TEST_F(SongPreparationTest, ReportsSongsThatCannotBePrepared) {
  struct Case {
    const char* label;
    std::string path;
    const char* reasonHas;
  };
  // 1000 samples do not fill one 1024-sample frame.
  const fs::path shortPath = songs.path() / "Blip.wav";
  testing_support::writeWav(shortPath, 1, kRate, std::vector<float>(1000, 0.25f));
  // Five seconds at 1000 Hz fill four frames, so length is not the problem here: a second holds
  // less than one whole frame, and 4 / 5 rounds down to 0 frames per second.
  const fs::path slowPath = songs.path() / "Slow.wav";
  testing_support::writeWav(slowPath, 1, 1000, std::vector<float>(5000, 0.25f));
  const std::vector<Case> cases = {
      {"missing", (songs.path() / "Nowhere.wav").string(), ""},
      {"shorter than one frame", shortPath.string(), "too short"},
      {"no whole frame per second", slowPath.string(), "sample rate"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const SongPreparation& p = prepare(c.path);
    ASSERT_TRUE(p.isDone());
    EXPECT_FALSE(p.succeeded());
    ASSERT_TRUE(p.failure().has_value());
    EXPECT_EQ(p.failure()->path, c.path);
    EXPECT_FALSE(p.failure()->reason.empty());
    EXPECT_NE(p.failure()->reason.find(c.reasonHas), std::string::npos) << p.failure()->reason;
    // A failed song must leave no level file behind for a later run to find.
    EXPECT_FALSE(fs::exists(songFolder(FileHandler::songKey(c.path)) / "level_data.vqx"));
  }
}

TEST_F(SongPreparationTest, ReportsALevelThatCannotBeSaved) {
  const std::string path = writeSong("Unsaved.wav", 3.0f);
  // A data directory that is a plain file: no folder can be made under it.
  const fs::path blocker = songs.path() / "not-a-directory";
  // The temporary stream closes at the end of this statement, so the file exists before the data
  // path points at it.
  std::ofstream(blocker) << "x";
  platform::DataPath::setPersistentDataPath(blocker.string());

  const SongPreparation& p = prepare(path);

  ASSERT_TRUE(p.failure().has_value());
  EXPECT_EQ(p.failure()->path, path);
  EXPECT_EQ(p.failure()->reason, "storage: could not write the cache in " + blocker.string() +
                                     "/songs/UNSAVED: cannot create the song folder: not a directory");
}

TEST_F(SongPreparationTest, ASongPreparedAgainKeepsItsWholeCache) {
  const std::string path = writeSong("Again.wav", 3.0f);
  ASSERT_TRUE(prepare(path).succeeded()) << preparation->failure()->reason;
  const fs::path spectrum = songFolder(FileHandler::songKey(path)) / "spectrum_data.vqx";
  const auto written = fs::last_write_time(spectrum);
  // Moving the time back an hour makes a rewrite visible even if both runs fall within one tick of
  // the file clock.
  fs::last_write_time(spectrum, written - std::chrono::hours(1));

  ASSERT_TRUE(prepare(path).succeeded()) << preparation->failure()->reason;

  EXPECT_EQ(fs::last_write_time(spectrum), written - std::chrono::hours(1)) << "rewritten";
  EXPECT_TRUE(FileHandler::isLevelUsable(path));
}

TEST_F(SongPreparationTest, FinishedIsCalledOnceEitherWay) {
  int calls = 0;
  preparation = std::make_unique<SongPreparation>(scheduler);
  // Added before start(), so a call made at any point of the run is counted. The song does not
  // exist, which takes the run down its failing route.
  preparation->finished.add([&] { ++calls; });
  preparation->start((songs.path() / "absent.wav").string());
  preparation->runToEnd();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace beatclimb
