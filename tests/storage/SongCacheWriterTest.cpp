#include "storage/SongCacheWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <mutex>
#include <thread>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/support/CacheSample.h"
#include "storage/support/Fixtures.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

// Replacing a song's cache, interrupted everywhere it can be: whatever
// happens, the folder holds the old whole cache, the new whole cache or no
// usable cache, never a mix.

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::CacheSample;

constexpr int kSteps = static_cast<int>(CacheWriteStep::RecordWritten);

class SongCacheWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game reads the spectrum of the current song.
    References::currentSong = "Track 01";
    platform::Log::toSink([this](std::string_view line) {
      const std::lock_guard<std::mutex> hold(logLock);
      log.emplace_back(line);
    });
  }
  void TearDown() override {
    References::currentSong.clear();
    SongCacheWriter::seam = nullptr;
    platform::Log::quiet();
  }

  // The cache of `old` and the cache of `next` share the folder, as two
  // albums' "Track 01" do.
  fs::path folder() const { return FileHandler::songFolderOf(next.songPath); }

  static FileHandler::SaveOutcome save(const CacheSample& song) {
    return FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum);
  }

  // Which whole cache the folder holds, read as the game reads it: "old",
  // "new" or "none". Fails the test on a usable mix.
  std::string whole() const {
    SongCacheStatus forOld, forNew;
    const auto oldLevel = FileHandler::loadUsableLevel(old.songPath, old.clip.get(), forOld);
    const auto newLevel = FileHandler::loadUsableLevel(next.songPath, next.clip.get(), forNew);
    EXPECT_FALSE(oldLevel && newLevel) << "usable for both songs";
    const CacheSample* song = oldLevel ? &old : newLevel ? &next : nullptr;
    if (!song) return "none";
    const auto& level = oldLevel ? oldLevel : newLevel;
    EXPECT_EQ(level->levelSize, song->level.levelSize);
    EXPECT_EQ(FileHandler::getCurrentSpectrumData(), song->spectrum) << "the spectrum of the other song";
    return song == &old ? "old" : "new";
  }

  std::vector<std::string> temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
      if (SaveFile::isTemporaryName(entry.path().filename().string())) names.push_back(entry.path().filename());
    }
    return names;
  }

  void startWithOldCache() {
    ASSERT_TRUE(save(old).saved);
    ASSERT_EQ(whole(), "old");
  }

  testing_support::ScopedDataPath data;
  testing_support::TempDir songs;
  const CacheSample old = CacheSample::write(songs.path() / "a" / "Track 01.wav", 1);
  const CacheSample next = CacheSample::write(songs.path() / "b" / "Track 01.wav", 2);
  std::mutex logLock;
  std::vector<std::string> log;
};

// Until the record is removed the old cache stands; from then until the new
// record is written there is none; after that the new one.
std::string expectedAfter(int step) {
  if (step < static_cast<int>(CacheWriteStep::RecordRemoved)) return "old";
  if (step < static_cast<int>(CacheWriteStep::RecordWritten)) return "none";
  return "new";
}

TEST_F(SongCacheWriterTest, AWriterKilledAfterAnyStepLeavesTheOldCacheOrNoneAndTheNextWriteCleansUp) {
  for (int stop = 1; stop <= kSteps; ++stop) {
    SCOPED_TRACE("killed after step " + std::to_string(stop));
    startWithOldCache();
    SongCacheWriter::seam = [stop](CacheWriteStep step) {
      return static_cast<int>(step) == stop ? SongCacheWriter::kStop : 0;
    };
    EXPECT_FALSE(save(next).saved);
    SongCacheWriter::seam = nullptr;

    EXPECT_EQ(whole(), expectedAfter(stop));
    const bool staged = stop >= static_cast<int>(CacheWriteStep::LevelStaged) &&
                        stop < static_cast<int>(CacheWriteStep::SpectrumReplaced);
    EXPECT_EQ(!temporaries().empty(), staged) << "what a killed writer leaves";

    ASSERT_TRUE(save(next).saved);
    EXPECT_EQ(whole(), "new");
    EXPECT_TRUE(temporaries().empty());
    fs::remove_all(folder());
  }
}

TEST_F(SongCacheWriterTest, AStepThatFailsLeavesTheOldCacheOrNoneAndNothingBehind) {
  for (int failing = 1; failing <= kSteps; ++failing) {
    SCOPED_TRACE("step " + std::to_string(failing) + " fails");
    startWithOldCache();
    log.clear();
    SongCacheWriter::seam = [failing](CacheWriteStep step) { return static_cast<int>(step) == failing ? ENOSPC : 0; };
    const FileHandler::SaveOutcome outcome = save(next);
    SongCacheWriter::seam = nullptr;

    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.reason.find(": no space left on device"), std::string::npos) << outcome.reason;
    EXPECT_EQ(log, std::vector<std::string>{"storage: " + outcome.reason});
    EXPECT_EQ(whole(), expectedAfter(failing));
    EXPECT_TRUE(temporaries().empty());
    fs::remove_all(folder());
  }
}

TEST_F(SongCacheWriterTest, ACacheThatIsAlreadyThereIsKeptAsItIs) {
  startWithOldCache();
  struct stat before {};
  ASSERT_EQ(stat((folder() / "spectrum_data.vqx").c_str(), &before), 0);
  std::vector<CacheWriteStep> steps;
  SongCacheWriter::seam = [&](CacheWriteStep step) {
    steps.push_back(step);
    return 0;
  };
  const SongCacheWriter::Outcome outcome =
      SongCacheWriter::write(folder(), old.songPath, {old.clip->samples(), 2, 44100}, old.level, old.spectrum);
  EXPECT_TRUE(outcome.saved);
  EXPECT_TRUE(outcome.kept);
  EXPECT_EQ(steps, std::vector<CacheWriteStep>{CacheWriteStep::Locked});
  struct stat after {};
  ASSERT_EQ(stat((folder() / "spectrum_data.vqx").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten";

  // Another level for the same song is written.
  Level changed = old.level;
  changed.levelSize += 100;
  EXPECT_FALSE(SongCacheWriter::write(folder(), old.songPath, {old.clip->samples(), 2, 44100}, changed, old.spectrum).kept);
  SongCacheStatus status;
  EXPECT_EQ(FileHandler::loadUsableLevel(old.songPath, old.clip.get(), status)->levelSize, changed.levelSize);
}

TEST_F(SongCacheWriterTest, ALevelAndASpectrumOfDifferentLengthsAreNotWritten) {
  SpectrumList shorter = next.spectrum;
  shorter.pop_back();
  const FileHandler::SaveOutcome outcome = FileHandler::saveSongCache(next.songPath, *next.clip, next.level, shorter);
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(outcome.reason, "the level has 43 beat records but the spectrum 42 frames");
  EXPECT_FALSE(FileHandler::isLevelSaved(next.songPath));
}

TEST_F(SongCacheWriterTest, TwoWritersOfOneFolderTakeTurns) {
  // Each round, two threads write the two songs' caches at once. The lock
  // keeps each write's steps together, and the folder ends with one whole cache.
  constexpr int kRounds = 12;
  std::mutex stepsLock;
  std::vector<std::pair<std::thread::id, CacheWriteStep>> steps;
  SongCacheWriter::seam = [&](CacheWriteStep step) {
    const std::lock_guard<std::mutex> hold(stepsLock);
    steps.emplace_back(std::this_thread::get_id(), step);
    return 0;
  };
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    steps.clear();
    fs::remove_all(folder());
    std::barrier start(2);
    std::atomic<int> saved{0};
    const auto writer = [&](const CacheSample& song) {
      start.arrive_and_wait();
      saved += save(song).saved ? 1 : 0;
    };
    std::thread a(writer, std::cref(old));
    std::thread b(writer, std::cref(next));
    const std::thread::id first = a.get_id();
    a.join();
    b.join();

    EXPECT_EQ(saved, 2);
    ASSERT_EQ(steps.size(), 2u * kSteps);
    for (std::size_t i = 1; i < kSteps; ++i) EXPECT_EQ(steps[i].first, steps[0].first) << "steps interleaved";
    EXPECT_EQ(whole(), steps.back().first == first ? "old" : "new") << "the last writer's cache";
    EXPECT_TRUE(temporaries().empty());
  }
}

TEST_F(SongCacheWriterTest, ACacheFileThatAPowerLossToreIsRefusedAndTheNextAnalysisMendsIt) {
  // The three files reach the disk unflushed; after a power loss one may be
  // empty, cut short or hold zeros where its bytes never arrived, beside a
  // record that did arrive. Such a cache must never be taken.
  struct Tear {
    const char* name;
    std::vector<std::uint8_t> (*apply)(std::vector<std::uint8_t>);
  } tears[] = {
      {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }},
      {"cut short", [](std::vector<std::uint8_t> b) { b.resize(b.size() / 3); return b; }},
      {"zeros in its place", [](std::vector<std::uint8_t> b) { return std::vector<std::uint8_t>(b.size()); }},
      {"its tail zeros", [](std::vector<std::uint8_t> b) { std::fill(b.begin() + b.size() / 2, b.end(), 0); return b; }},
  };
  for (const char* file : {"level_data.vqx", "level_version.vqx", "spectrum_data.vqx"}) {
    for (const Tear& tear : tears) {
      SCOPED_TRACE(std::string(file) + ", " + tear.name);
      ASSERT_TRUE(save(next).saved);
      const std::string path = (folder() / file).string();
      testing_support::writeBytes(path, tear.apply(testing_support::readBytes(path)));
      const SongCacheStatus status = FileHandler::songCacheStatus(next.songPath, next.clip.get());
      EXPECT_FALSE(status.usable);
      EXPECT_NE(status.reason.find(file), std::string::npos) << status.reason;
      EXPECT_EQ(whole(), "none");
      ASSERT_TRUE(save(next).saved);
      EXPECT_EQ(whole(), "new");
      fs::remove_all(folder());
    }
  }
}

TEST_F(SongCacheWriterTest, AFullDiskKeepsTheOldCacheAndSaysSo) {
  // Room for one cache of the samples (some 25 pages of 4 KiB) but not for
  // a second one staged beside it.
  testing_support::SmallDisk disk(150 << 10);
  if (!disk.available()) GTEST_SKIP() << "no small disk: " << disk.why();
  platform::DataPath::setPersistentDataPath(disk.path() + "/data");
  startWithOldCache();
  log.clear();

  const FileHandler::SaveOutcome outcome = save(next);

  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(outcome.reason, "spectrum_data.vqx: cannot write: no space left on device");
  EXPECT_EQ(log, std::vector<std::string>{"storage: spectrum_data.vqx: cannot write: no space left on device"});
  EXPECT_EQ(whole(), "old");
  EXPECT_TRUE(temporaries().empty());
  platform::DataPath::setPersistentDataPath(data.str());
}

TEST_F(SongCacheWriterTest, AReadOnlyDiskKeepsTheOldCacheAndSaysSo) {
  testing_support::SmallDisk disk(1 << 20);
  if (!disk.available()) GTEST_SKIP() << "no small disk: " << disk.why();
  platform::DataPath::setPersistentDataPath(disk.path() + "/data");
  startWithOldCache();
  ASSERT_TRUE(disk.makeReadOnly());

  const FileHandler::SaveOutcome outcome = save(next);

  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(outcome.reason, "cache.lock: read-only file system");
  EXPECT_EQ(whole(), "old");
  platform::DataPath::setPersistentDataPath(data.str());
}

}  // namespace
}  // namespace beatclimb
