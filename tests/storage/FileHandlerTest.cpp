#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordText.h"
#include "storage/support/SampleRecords.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordText;
using testing_support::SampleRecords;

class FileHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    References::currentSong = "Night Drive";
    platform::Log::toSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    platform::Log::quiet();
    References::currentSong.clear();
    References::VERSION = 200.0f;
  }

  fs::path folderOf(const std::string& key) const { return data.path() / "songs" / key; }
  static Level sampleLevel() {
    const LevelData d = SampleRecords::level();
    Level level;
    level.easteregg = d.easteregg;
    level.levelSize = d.levelSize;
    level.spectralFluxSamples = d.spectralFluxSamples;
    level.subLevels = d.subLevels;
    level.maxCollectableGems = d.maxCollectableGems;
    return level;
  }
  static std::string bytesOf(const fs::path& p) { return testing_support::readText(p.string()); }

  testing_support::ScopedDataPath data;
  std::vector<std::string> log;
  const std::string songPath = "/music/Night Drive.wav";
};

TEST_F(FileHandlerTest, ASongNeverGeneratedHasNoCacheAndReadingItLeavesAnEmptyFolder) {
  EXPECT_FALSE(FileHandler::isLevelSaved(songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), -1.0f);
  EXPECT_FALSE(FileHandler::isLevelUsable(songPath));
  EXPECT_FALSE(fs::exists(folderOf("NIGHT DRIVE")));  // the path-taking queries create nothing

  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  EXPECT_EQ(FileHandler::LoadLevelScore(), nullptr);
  EXPECT_FALSE(FileHandler::getCurrentSpectrumData().has_value());
  EXPECT_TRUE(fs::is_directory(folderOf("NIGHT DRIVE")));
  EXPECT_TRUE(fs::is_empty(folderOf("NIGHT DRIVE")));
  EXPECT_EQ(FileHandler::songFolder(), (data.path() / "songs" / "NIGHT DRIVE").string());
  EXPECT_TRUE(log.empty());  // missing files are not problems
}

TEST_F(FileHandlerTest, ASavedLevelAndSpectrumReadBackAndCountAsUsable) {
  const Level level = sampleLevel();
  ASSERT_TRUE(FileHandler::saveLevel(level));
  ASSERT_TRUE(FileHandler::saveSpectrumData(SampleRecords::spectrum()));

  EXPECT_TRUE(FileHandler::isLevelSaved(songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), 200.0f);
  EXPECT_TRUE(FileHandler::isLevelUsable(songPath));
  const auto loaded = FileHandler::loadLevel();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(RecordText::of(*loaded), RecordText::of(SampleRecords::level()));
  EXPECT_EQ(FileHandler::getCurrentSpectrumData(), SampleRecords::spectrum());
  // Nothing is left beside the files.
  for (const auto& entry : fs::directory_iterator(folderOf("NIGHT DRIVE"))) {
    EXPECT_EQ(entry.path().extension(), ".vqx") << entry.path();
  }
}

TEST_F(FileHandlerTest, ALevelOfAnotherVersionIsSavedButUnusableUntilItIsRegenerated) {
  References::VERSION = 199.0f;
  ASSERT_TRUE(FileHandler::saveLevel(Level{}));
  References::VERSION = 200.0f;
  EXPECT_TRUE(FileHandler::isLevelSaved(songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), 199.0f);
  EXPECT_FALSE(FileHandler::isLevelUsable(songPath));

  ASSERT_TRUE(FileHandler::saveLevel(sampleLevel()));
  EXPECT_TRUE(FileHandler::isLevelUsable(songPath));
  EXPECT_EQ(FileHandler::loadLevel()->subLevels.size(), 5u);
}

TEST_F(FileHandlerTest, TheScoreFileKeepsTheBestDistance) {
  const fs::path scoreFile = folderOf("NIGHT DRIVE") / "user_data.vqx";
  struct Step {
    int score;
    int stored;
    bool rewritten;
  };
  const Step steps[] = {{120, 120, true}, {80, 120, false}, {120, 120, false}, {121, 121, true}};
  std::string before;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.score);
    if (fs::exists(scoreFile)) fs::last_write_time(scoreFile, fs::file_time_type{});
    EXPECT_TRUE(FileHandler::saveLevelScore(s.score));
    ASSERT_NE(FileHandler::LoadLevelScore(), nullptr);
    EXPECT_EQ(FileHandler::LoadLevelScore()->distance, s.stored);
    EXPECT_EQ(fs::last_write_time(scoreFile) != fs::file_time_type{}, s.rewritten);
  }
}

TEST_F(FileHandlerTest, SongsWithTheSameBaseNameShareOneCache) {
  ASSERT_TRUE(FileHandler::saveLevel(sampleLevel()));
  for (const char* path : {"/elsewhere/Night Drive.mp3", "/music/NIGHT drive.WAV", "Night Drive"}) {
    EXPECT_TRUE(FileHandler::isLevelUsable(path)) << path;
  }
  EXPECT_FALSE(FileHandler::isLevelSaved("/music/Night Drive 2.wav"));
}

TEST_F(FileHandlerTest, TheScoreFileAndTheProfileAreDistinctFiles) {
  ASSERT_TRUE(FileHandler::saveLevelScore(300));
  EXPECT_EQ(FileHandler::LoadUserData(), nullptr);
  EXPECT_TRUE(fs::is_directory(data.path() / "user"));  // the profile reader makes its folder

  ASSERT_TRUE(FileHandler::saveUserData(SampleRecords::profile()));
  EXPECT_EQ(FileHandler::LoadLevelScore()->distance, 300);
  const auto profile = FileHandler::LoadUserData();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(RecordText::of(*profile), RecordText::of(SampleRecords::profile()));
  EXPECT_TRUE(fs::is_regular_file(data.path() / "user" / "USER_DATA.vqx"));
}

TEST_F(FileHandlerTest, UnreadableFilesReadAsMissingAndAreLoggedOnce) {
  const fs::path folder = folderOf("NIGHT DRIVE");
  fs::create_directories(folder);
  std::ofstream(folder / "level_data.vqx") << "not a save file";
  std::ofstream(folder / "level_version.vqx") << "";
  // A score record where the spectrum belongs: readable, but of another class.
  fs::copy_file(testing_support::nrbfFixture("level_score.vqx"), folder / "spectrum_data.vqx");
  std::vector<std::uint8_t> cut = testing_support::readBytes(testing_support::nrbfFixture("level_score.vqx"));
  cut.resize(100);
  testing_support::writeBytes((folder / "user_data.vqx").string(), cut);

  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), -1.0f);
  EXPECT_FALSE(FileHandler::isLevelUsable(songPath));
  EXPECT_FALSE(FileHandler::getCurrentSpectrumData().has_value());
  EXPECT_EQ(FileHandler::LoadLevelScore(), nullptr);

  const std::vector<std::string> expected = {
      "storage: level_data.vqx: no serialization header at byte 0",
      "storage: level_version.vqx: empty file",
      "storage: level_version.vqx: empty file",  // read once more by isLevelUsable
      "storage: spectrum_data.vqx: the root object is a LevelScoreData, not a SpectrumData",
      "storage: user_data.vqx: truncated at byte 100",
  };
  EXPECT_EQ(log, expected);

  // A new best score replaces the broken score file.
  EXPECT_TRUE(FileHandler::saveLevelScore(5));
  EXPECT_EQ(FileHandler::LoadLevelScore()->distance, 5);
}

TEST_F(FileHandlerTest, ASaveThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(FileHandler::saveLevel(sampleLevel()));
  ASSERT_TRUE(FileHandler::saveSpectrumData(SampleRecords::spectrum()));
  const fs::path levelFile = folderOf("NIGHT DRIVE") / "level_data.vqx";
  const fs::path spectrumFile = folderOf("NIGHT DRIVE") / "spectrum_data.vqx";
  const std::string level = bytesOf(levelFile);
  const std::string spectrum = bytesOf(spectrumFile);

  // Something in the way of the temporary files: the writes fail before the
  // old files are touched, as they would on a full disk.
  fs::create_directory(SaveFile::temporaryPath(levelFile.string()));
  fs::create_directory(SaveFile::temporaryPath(spectrumFile.string()));
  EXPECT_FALSE(FileHandler::saveLevel(Level{}));
  EXPECT_FALSE(FileHandler::saveSpectrumData({}));

  EXPECT_EQ(bytesOf(levelFile), level);
  EXPECT_EQ(bytesOf(spectrumFile), spectrum);
  EXPECT_TRUE(FileHandler::isLevelUsable(songPath));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("storage: level_data.vqx: cannot create: ", 0), 0u) << log[0];
}

TEST_F(FileHandlerTest, ALeftoverTemporaryFileIsReplacedByTheNextSave) {
  const fs::path scoreFile = folderOf("NIGHT DRIVE") / "user_data.vqx";
  fs::create_directories(scoreFile.parent_path());
  std::ofstream(SaveFile::temporaryPath(scoreFile.string())) << "half a file from a crash";
  ASSERT_TRUE(FileHandler::saveLevelScore(42));
  EXPECT_EQ(FileHandler::LoadLevelScore()->distance, 42);
  EXPECT_FALSE(fs::exists(SaveFile::temporaryPath(scoreFile.string())));
}

TEST_F(FileHandlerTest, SavesFailWhenTheDataDirectoryCannotHoldFolders) {
  const testing_support::TempDir other;
  const fs::path blocker = other.path() / "a-file";
  std::ofstream(blocker) << "x";
  platform::DataPath::setPersistentDataPath(blocker.string());
  EXPECT_FALSE(FileHandler::saveLevel(sampleLevel()));
  EXPECT_FALSE(FileHandler::saveUserData(UserData(1, 2)));
  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  platform::DataPath::setPersistentDataPath(data.str());
}

TEST_F(FileHandlerTest, DotKeysStayInsideTheSongsFolder) {
  for (const char* song : {"..", "."}) {
    SCOPED_TRACE(song);
    References::currentSong = song;
    ASSERT_TRUE(FileHandler::saveLevelScore(7));
    ASSERT_TRUE(FileHandler::saveLevel(Level{}));
  }
  EXPECT_TRUE(fs::is_regular_file(folderOf("%2E%2E") / "user_data.vqx"));
  EXPECT_TRUE(fs::is_regular_file(folderOf("%2E") / "level_data.vqx"));
  EXPECT_FALSE(fs::exists(data.path() / "user_data.vqx"));
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "user_data.vqx"));
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "level_data.vqx"));
  EXPECT_TRUE(FileHandler::isLevelSaved("/music/...mp3"));
  EXPECT_TRUE(FileHandler::isLevelSaved("/music/..wav"));
}

}  // namespace
}  // namespace beatclimb
