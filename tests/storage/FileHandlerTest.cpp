/*
 * Exercises FileHandler on real files: song caches, best scores and the profile are saved, read
 * back, damaged or blocked, and the outcome is compared with expected values, reason texts and log
 * lines. Calls that take a song path find the folder from the file's base name, while the others
 * use the global References::currentSong, which the fixture sets to "Night Drive"; both lead to
 * the folder NIGHT DRIVE. The current song, format version, data path and log sink are
 * process-wide state, so a test that changes one has to put it back for those that follow.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "storage/CacheLimits.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordText.h"
#include "storage/support/CacheSample.h"
#include "storage/support/SampleRecords.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordText;
using testing_support::CacheSample;
using testing_support::SampleRecords;

class FileHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    References::currentSong = "Night Drive";
    // The sink captures this fixture, so TearDown has to detach it before the object is destroyed.
    // Lines are kept in order of arrival, which lets tests compare the whole log with an expected
    // list.
    platform::Log::toSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    platform::Log::quiet();
    References::currentSong.clear();
    // A failed ASSERT returns from a test at once, so the version test could leave 199 behind.
    // Resetting it here keeps that from spreading to later tests.
    References::VERSION = 200.0f;
  }

  // Takes the finished folder key and does no conversion of its own: for "Night Drive" the caller
  // passes "NIGHT DRIVE". The expected location is thus spelled out independently of FileHandler.
  fs::path folderOf(const std::string& key) const { return data.path() / "songs" / key; }
  // The samples come as a LevelData record while saveLevel is handed a Level, so the shared fields
  // are copied across one by one. A field added to both types has to be added here too, or it
  // keeps its default.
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
  // The fixture does not create this file. Its base name matches currentSong, so calls with and
  // without a path reach the same folder.
  const std::string songPath = "/music/Night Drive.wav";
  testing_support::TempDir songs;
};

TEST_F(FileHandlerTest, ASongNeverGeneratedHasNoCacheAndReadingItLeavesAnEmptyFolder) {
  EXPECT_FALSE(FileHandler::isLevelSaved(songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), -1.0f);
  EXPECT_FALSE(FileHandler::isLevelUsable(songPath));
  EXPECT_FALSE(fs::exists(folderOf("NIGHT DRIVE")));  // the path-taking queries create nothing

  // These readers go by currentSong and create its folder even when they find nothing to read. The
  // check that no folder exists therefore has to come before them.
  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  EXPECT_EQ(FileHandler::LoadLevelScore(), nullptr);
  EXPECT_FALSE(FileHandler::getCurrentSpectrumData().has_value());
  EXPECT_TRUE(fs::is_directory(folderOf("NIGHT DRIVE")));
  EXPECT_TRUE(fs::is_empty(folderOf("NIGHT DRIVE")));
  EXPECT_EQ(FileHandler::songFolder(), (data.path() / "songs" / "NIGHT DRIVE").string());
  EXPECT_TRUE(log.empty());  // missing files are not problems
}

// Reads one saved cache back by several routes: the status check, the combined check and load, and
// the plain loaders. They have to agree on the same level, and a usable cache has an empty reason.
TEST_F(FileHandlerTest, ASavedCacheReadsBackAndCountsAsUsable) {
  const CacheSample song = CacheSample::write(songs.path() / "Night Drive.wav");
  const FileHandler::SaveOutcome saved = FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum);
  ASSERT_TRUE(saved.saved) << saved.reason;

  EXPECT_TRUE(FileHandler::isLevelSaved(song.songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(song.songPath), 200.0f);
  EXPECT_TRUE(FileHandler::isLevelUsable(song.songPath));
  const SongCacheStatus status = FileHandler::songCacheStatus(song.songPath, song.clip.get());
  EXPECT_TRUE(status.usable) << status.reason;
  EXPECT_EQ(status.reason, "");
  SongCacheStatus again;
  const auto usable = FileHandler::loadUsableLevel(song.songPath, song.clip.get(), again);
  ASSERT_NE(usable, nullptr) << again.reason;
  // Both sides are rendered to text, so a mismatch prints the two records in full. The sample is
  // first converted to LevelData, the form in which the loader returns it.
  EXPECT_EQ(RecordText::of(*usable), RecordText::of(LevelData(song.level)));

  const auto loaded = FileHandler::loadLevel();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(RecordText::of(*loaded), RecordText::of(LevelData(song.level)));
  EXPECT_EQ(FileHandler::getCurrentSpectrumData(), song.spectrum);
  // Beside the game's files: our record and the writers' lock file, nothing left over.
  std::set<std::string> names;
  // Directory iteration has no defined order, so the names go into a set before they are compared.
  // The comparison is exact: a leftover temporary file would fail it.
  for (const auto& entry : fs::directory_iterator(folderOf("NIGHT DRIVE"))) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"cache.lock", "cache_record.txt", "level_data.vqx", "level_version.vqx",
                                          "spectrum_data.vqx"}));
}

TEST_F(FileHandlerTest, ReadFramesStayAsTheyWereWhenTheFileIsReplacedOrRemoved) {
  // The frames are read in place in the file; the live bands keep them for
  // a whole run, during which the song may be analysed again.
  const CacheSample song = CacheSample::write(songs.path() / "Night Drive.wav");
  ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  const std::optional<SpectrumList> read = FileHandler::getCurrentSpectrumData();
  // The frames must really be a view into the file. With a private copy, the checks after the
  // replacement and removal would pass without proving anything.
  ASSERT_TRUE(read && read->isView());
  // The same path gives the same cache folder, so saving this sample replaces the files that the
  // first read still looks into. A save that overwrote the old file in place would change those
  // frames.
  const CacheSample other = CacheSample::write(songs.path() / "Night Drive.wav", 5);
  ASSERT_TRUE(FileHandler::saveSongCache(other.songPath, *other.clip, other.level, other.spectrum).saved);
  EXPECT_EQ(FileHandler::getCurrentSpectrumData(), other.spectrum);
  ASSERT_TRUE(fs::remove(folderOf("NIGHT DRIVE") / "spectrum_data.vqx"));
  EXPECT_EQ(read, song.spectrum);
}

TEST_F(FileHandlerTest, ALevelOfAnotherVersionIsSavedButUnusableUntilItIsRegenerated) {
  const CacheSample song = CacheSample::write(songs.path() / "Night Drive.wav");
  // A save stamps the cache with the version current at that moment. Written under 199 and checked
  // under 200, the cache still exists and reports 199, but is refused as unusable.
  References::VERSION = 199.0f;
  ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  References::VERSION = 200.0f;
  EXPECT_TRUE(FileHandler::isLevelSaved(song.songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(song.songPath), 199.0f);
  EXPECT_EQ(FileHandler::songCacheStatus(song.songPath, nullptr).reason, "made with format version 199, not 200");

  ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  EXPECT_TRUE(FileHandler::isLevelUsable(song.songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(song.songPath), 200.0f);
}

TEST_F(FileHandlerTest, TheGameSingleFileSavesLeaveACacheThatIsAnalysedAgain) {
  // A cache as builds before the record wrote it, and as saveLevel and
  // saveSpectrumData still write it: the three files, no record.
  const CacheSample song = CacheSample::write(songs.path() / "Night Drive.wav");
  // The full save leaves a record first, so its absence further down shows that the single-file
  // saves took it away. The level and version stay readable; without the record the cache just no
  // longer counts as usable.
  ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  ASSERT_TRUE(FileHandler::saveLevel(song.level));
  ASSERT_TRUE(FileHandler::saveSpectrumData(song.spectrum));

  EXPECT_TRUE(FileHandler::isLevelSaved(song.songPath));
  EXPECT_EQ(FileHandler::GetLevelVersion(song.songPath), 200.0f);
  EXPECT_NE(FileHandler::loadLevel(), nullptr);
  EXPECT_FALSE(fs::exists(folderOf("NIGHT DRIVE") / "cache_record.txt"));
  EXPECT_EQ(FileHandler::songCacheStatus(song.songPath, nullptr).reason,
            "no cache record: made by an older build, or its writing was cut short");

  // Analysed once more, it is whole again.
  ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  EXPECT_TRUE(FileHandler::isLevelUsable(song.songPath));
}

TEST_F(FileHandlerTest, TheScoreFileKeepsTheBestDistance) {
  const fs::path scoreFile = folderOf("NIGHT DRIVE") / "user_data.vqx";
  struct Step {
    int score;
    int stored;
    bool rewritten;
  };
  // Traces the rule that a strictly greater distance is needed to replace the stored one: 120
  // creates the file, 80 and a second 120 leave it alone, and 121 rewrites it. Saving returns true
  // even when nothing had to be written.
  const Step steps[] = {{120, 120, true}, {80, 120, false}, {120, 120, false}, {121, 121, true}};
  std::string before;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.score);
    // Gives the file an artificial old time, so that a rewrite shows however quickly it follows;
    // two real writes could share a timestamp. On the first step there is no file yet, and the
    // newly created one counts as rewritten.
    if (fs::exists(scoreFile)) fs::last_write_time(scoreFile, fs::file_time_type{});
    EXPECT_TRUE(FileHandler::saveLevelScore(s.score));
    ASSERT_NE(FileHandler::LoadLevelScore(), nullptr);
    EXPECT_EQ(FileHandler::LoadLevelScore()->distance, s.stored);
    EXPECT_EQ(fs::last_write_time(scoreFile) != fs::file_time_type{}, s.rewritten);
  }
}

TEST_F(FileHandlerTest, SongsWithTheSameBaseNameShareAFolderButNotACache) {
  const CacheSample a = CacheSample::write(songs.path() / "a" / "Track 01.wav", 1);
  const CacheSample b = CacheSample::write(songs.path() / "b" / "track 01.mp3", 2);
  // Equal sizes matter here: a size comparison alone cannot separate the two songs, so the status
  // check has to tell them apart by something else. The expected reason below names this very
  // case.
  ASSERT_EQ(fs::file_size(a.songPath), fs::file_size(b.songPath));
  // Directory, extension and letter case do not take part in the folder name, so "a/Track 01.wav"
  // and "b/track 01.mp3" end up in one folder.
  ASSERT_EQ(FileHandler::songFolderOf(a.songPath), FileHandler::songFolderOf(b.songPath));

  ASSERT_TRUE(FileHandler::saveSongCache(a.songPath, *a.clip, a.level, a.spectrum).saved);
  EXPECT_TRUE(FileHandler::isLevelUsable(a.songPath));
  EXPECT_TRUE(FileHandler::isLevelSaved(b.songPath));  // the game's existence rule cannot tell them apart
  EXPECT_EQ(FileHandler::songCacheStatus(b.songPath, b.clip.get()).reason, "made from another song file of the same size");

  // Playing b caches b, which a then no longer finds usable.
  ASSERT_TRUE(FileHandler::saveSongCache(b.songPath, *b.clip, b.level, b.spectrum).saved);
  EXPECT_TRUE(FileHandler::isLevelUsable(b.songPath));
  EXPECT_FALSE(FileHandler::isLevelUsable(a.songPath));
  SongCacheStatus status;
  EXPECT_EQ(FileHandler::loadUsableLevel(b.songPath, b.clip.get(), status)->levelSize, b.level.levelSize);
  EXPECT_FALSE(FileHandler::isLevelSaved("/music/Night Drive 2.wav"));
}

// The two names differ in letter case and folder: user_data.vqx beside the song's cache holds the
// score, USER_DATA.vqx under user holds the profile. Saving either must not make the other appear
// or change.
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
  // Shortens a valid score file to its first 100 bytes, so decoding starts well and then runs out
  // of input. The expected message gives that same offset.
  std::vector<std::uint8_t> cut = testing_support::readBytes(testing_support::nrbfFixture("level_score.vqx"));
  cut.resize(100);
  testing_support::writeBytes((folder / "user_data.vqx").string(), cut);

  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), -1.0f);
  // The check gives its reason instead of logging it.
  EXPECT_EQ(FileHandler::songCacheStatus(songPath, nullptr).reason, "level_version.vqx: empty file");
  EXPECT_FALSE(FileHandler::getCurrentSpectrumData().has_value());
  EXPECT_EQ(FileHandler::LoadLevelScore(), nullptr);

  // The order follows the reads above. Comparing the complete list also catches a repeated line,
  // or one logged by the status check.
  const std::vector<std::string> expected = {
      "storage: level_data.vqx: no serialization header at byte 0",
      "storage: level_version.vqx: empty file",
      "storage: spectrum_data.vqx: the root object is a LevelScoreData, not a SpectrumData",
      "storage: user_data.vqx: truncated at byte 100",
  };
  EXPECT_EQ(log, expected);

  // A new best score replaces the broken score file.
  EXPECT_TRUE(FileHandler::saveLevelScore(5));
  EXPECT_EQ(FileHandler::LoadLevelScore()->distance, 5);
}

TEST_F(FileHandlerTest, TheReadersOpenNothingButRegularFilesAndNothingFarTooLarge) {
  const fs::path folder = folderOf("NIGHT DRIVE");
  fs::create_directories(folder);
  // A FIFO would block an ordinary open() until a writer came: forever.
  ASSERT_EQ(mkfifo((folder / "level_data.vqx").c_str(), 0644), 0);
  fs::create_directory(folder / "level_version.vqx");
  // Reading /dev/zero never reaches an end. The link is followed to a device, so the reader has to
  // refuse it by file type before reading.
  fs::create_symlink("/dev/zero", folder / "user_data.vqx");
  // resize_file needs an existing file, so an empty one is created first. The size is 3 x 2^30 =
  // 3221225472 bytes, the number in the expected log line; the wide type keeps the shift from
  // overflowing an int.
  std::ofstream(folder / "spectrum_data.vqx").close();
  fs::resize_file(folder / "spectrum_data.vqx", std::uintmax_t{3} << 30);  // sparse: costs no disk

  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  EXPECT_EQ(FileHandler::GetLevelVersion(songPath), -1.0f);
  EXPECT_EQ(FileHandler::LoadLevelScore(), nullptr);
  EXPECT_FALSE(FileHandler::getCurrentSpectrumData().has_value());
  const std::vector<std::string> expected = {
      "storage: level_data.vqx: not a regular file",
      "storage: level_version.vqx: not a regular file",
      "storage: user_data.vqx: not a regular file",
      "storage: spectrum_data.vqx: 3221225472 bytes, more than any song's file (at most " +
          std::to_string(CacheLimits::kMaxSpectrumFileBytes) + ")",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(FileHandlerTest, ASaveThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(FileHandler::saveLevelScore(120));
  ASSERT_TRUE(FileHandler::saveUserData(SampleRecords::profile()));
  const fs::path scoreFile = folderOf("NIGHT DRIVE") / "user_data.vqx";
  const fs::path profileFile = data.path() / "user" / "USER_DATA.vqx";
  const std::string score = bytesOf(scoreFile);
  const std::string profile = bytesOf(profileFile);

  // No file may grow past 16 bytes: every write fails part way, as on a full disk.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that FileHandler can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without special rights.
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  // The results are kept in variables and checked after the limit is lifted, because the test's
  // own output would fall under the limit too if it went to a file.
  const bool scoreSaved = FileHandler::saveLevelScore(121);
  const bool profileSaved = FileHandler::saveUserData(UserData(1, 2));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(scoreSaved);
  EXPECT_FALSE(profileSaved);
  EXPECT_EQ(bytesOf(scoreFile), score);
  EXPECT_EQ(bytesOf(profileFile), profile);
  const std::vector<std::string> expected = {"storage: user_data.vqx: cannot write: file too large",
                                             "storage: USER_DATA.vqx: cannot write: file too large"};
  EXPECT_EQ(log, expected);
  // Nothing is left behind.
  for (const fs::path& folder : {folderOf("NIGHT DRIVE"), data.path() / "user"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_FALSE(SaveFile::isTemporaryName(entry.path().filename().string())) << entry.path();
    }
  }
}

TEST_F(FileHandlerTest, TemporaryFilesLeftByACrashAreRemovedByTheNextSave) {
  const fs::path folder = folderOf("NIGHT DRIVE");
  fs::create_directories(folder);
  // The leftovers belong to three different target files, yet saving the score alone has to clear
  // them, so the sweep covers the folder rather than one name. Two of them even carry this
  // process's own id.
  const std::vector<fs::path> leftovers = {
      folder / "user_data.vqx.tmp",  // the fixed name of older builds
      SaveFile::temporaryPath((folder / "level_data.vqx").string()),
      SaveFile::temporaryPath((folder / "spectrum_data.vqx").string()),
  };
  for (const fs::path& p : leftovers) std::ofstream(p) << "half a file from a crash";
  ASSERT_TRUE(FileHandler::saveLevelScore(42));
  EXPECT_EQ(FileHandler::LoadLevelScore()->distance, 42);
  for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
}

TEST_F(FileHandlerTest, TemporaryNamesAreUniqueAndKnownAsOurs) {
  const std::string a = SaveFile::temporaryPath("/x/level_data.vqx");
  const std::string b = SaveFile::temporaryPath("/x/level_data.vqx");
  EXPECT_NE(a, b);
  // rfind with position 0 matches at the start of the string, so this is a prefix test. What
  // follows the process id is left open, and that part has to differ between two calls for the
  // same target.
  EXPECT_EQ(a.rfind("/x/level_data.vqx.tmp-" + std::to_string(getpid()) + "-", 0), 0u) << a;
  EXPECT_TRUE(SaveFile::isTemporaryName(fs::path(a).filename().string()));
  EXPECT_TRUE(SaveFile::isTemporaryName("level_data.vqx.tmp"));
  // The sweep deletes by name, so the real files must not match. A bare ".tmp" has no file name in
  // front of it and does not count either.
  for (const char* ours : {"level_data.vqx", "cache_record.txt", "cache.lock", "user_data.vqx", ".tmp"}) {
    EXPECT_FALSE(SaveFile::isTemporaryName(ours)) << ours;
  }
}

TEST_F(FileHandlerTest, SavesFailWhenTheDataDirectoryCannotHoldFolders) {
  const testing_support::TempDir other;
  const fs::path blocker = other.path() / "a-file";
  std::ofstream(blocker) << "x";
  const CacheSample song = CacheSample::write(songs.path() / "Night Drive.wav");
  // The data path now names a regular file, so no folder can be created beneath it. Unlike removed
  // permissions, this also stops a privileged user.
  platform::DataPath::setPersistentDataPath(blocker.string());
  EXPECT_FALSE(FileHandler::saveLevel(sampleLevel()));
  EXPECT_FALSE(FileHandler::saveUserData(UserData(1, 2)));
  EXPECT_EQ(FileHandler::loadLevel(), nullptr);
  const FileHandler::SaveOutcome saved = FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum);
  EXPECT_FALSE(saved.saved);
  EXPECT_EQ(saved.reason, "cannot create the song folder: not a directory");
  platform::DataPath::setPersistentDataPath(data.str());
}

// Bases that already end in a slash are the risky ones: joining "/" and "/songs" blindly would
// give "//songs". The plain base checks that the separator is still supplied when it is missing.
TEST_F(FileHandlerTest, PathsNeverHoldADoubledSeparator) {
  for (const char* base : {"/", "/srv/data/", "/srv/data"}) {
    SCOPED_TRACE(base);
    platform::DataPath::setPersistentDataPath(base);
    for (const std::string& p : {FileHandler::songFolder(), FileHandler::songFolderOf("/m/Sprint.mp3"), FileHandler::userFolder()}) {
      EXPECT_EQ(p.find("//"), std::string::npos) << p;
    }
  }
  platform::DataPath::setPersistentDataPath("/");
  EXPECT_EQ(FileHandler::songFolderOf("/m/Sprint.mp3"), "/songs/SPRINT");
  platform::DataPath::setPersistentDataPath(data.str());
}

TEST_F(FileHandlerTest, DotKeysStayInsideTheSongsFolder) {
  // Used as they are, ".." would turn songs/.. into the data directory and "." would mean the
  // songs folder itself. Dots in such keys are written as %2E, so ".." becomes the ordinary folder
  // name "%2E%2E".
  for (const char* song : {"..", "."}) {
    SCOPED_TRACE(song);
    References::currentSong = song;
    ASSERT_TRUE(FileHandler::saveLevelScore(7));
    ASSERT_TRUE(FileHandler::saveLevel(Level{}));
  }
  EXPECT_TRUE(fs::is_regular_file(folderOf("%2E%2E") / "user_data.vqx"));
  EXPECT_TRUE(fs::is_regular_file(folderOf("%2E") / "level_data.vqx"));
  // These are the places where unescaped keys would have put the files: ".." in the data
  // directory, "." directly in songs.
  EXPECT_FALSE(fs::exists(data.path() / "user_data.vqx"));
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "user_data.vqx"));
  EXPECT_FALSE(fs::exists(data.path() / "songs" / "level_data.vqx"));
  // Without its extension "...mp3" leaves "..", and "..wav" leaves ".". Lookups by path must
  // therefore escape the key just as the saves by song name did, or they would miss these files.
  EXPECT_TRUE(FileHandler::isLevelSaved("/music/...mp3"));
  EXPECT_TRUE(FileHandler::isLevelSaved("/music/..wav"));
}

}  // namespace
}  // namespace beatclimb
