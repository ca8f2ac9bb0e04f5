/*
 * Saves a sample song's cache, damages it and compares the quick status used for the song list
 * with the whole rule. quick() gives a verdict with its reason, whole() only the verdict. The
 * damage cases share one cache folder, one song file and the static References::VERSION, so each
 * round must put all three back before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pipeline/References.h"
#include "storage/FileHandler.h"
#include "storage/SongCacheRecord.h"
#include "storage/support/CacheSample.h"
#include "storage/support/Fixtures.h"
#include "support/TempDir.h"

// The song list's cheap check against the whole rule: it may take a cache
// the whole rule refuses only where telling them apart needs a checksum or
// a decode; it never refuses one the whole rule takes.

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::CacheSample;

class SongCacheQuickCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
  }
  void TearDown() override {
    // The version and the current song are static and outlive the fixture, so they are reset here
    // even if a test stops before its own reset.
    References::VERSION = 200.0f;
    References::currentSong = previousSong_;
  }

  fs::path folder() const { return FileHandler::songFolderOf(song.songPath); }
  SongCacheStatus quick() const { return FileHandler::quickSongCacheStatus(song.songPath); }
  // The null clip leaves the song's length out of the comparison, so no decoded audio is needed
  // here.
  bool whole() const { return FileHandler::songCacheStatus(song.songPath, nullptr).usable; }

  // The order of these members matters: they are built from top to bottom, and song is written
  // into the folder that songs provides.
  testing_support::ScopedDataPath data;
  testing_support::TempDir songs;
  const CacheSample song = CacheSample::write(songs.path() / "Song.wav");

 private:
  std::string previousSong_ = References::currentSong;
};

// XOR with a nonzero value always changes the byte, while the file keeps its size. The file must
// not be empty, as there would be no byte to change.
void flipMiddleByte(const fs::path& p) {
  std::vector<std::uint8_t> bytes = testing_support::readBytes(p.string());
  bytes[bytes.size() / 2] ^= 0x5A;
  testing_support::writeBytes(p.string(), bytes);
}
void flipFirstByte(const fs::path& p) {
  std::vector<std::uint8_t> bytes = testing_support::readBytes(p.string());
  bytes[0] ^= 0x5A;  // the fingerprint always reads the first block
  testing_support::writeBytes(p.string(), bytes);
}
void appendByte(const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << 'x'; }

TEST_F(SongCacheQuickCheckTest, AgreesWithTheWholeRuleWhereSizesOrTheRecordTell) {
  EXPECT_TRUE(quick().usable) << quick().reason;
  ASSERT_TRUE(whole());

  // The good cache and the song's bytes are kept outside the folder under test, so every case can
  // start from the same state.
  const fs::path saved = songs.path() / "saved";
  fs::copy(folder(), saved);
  const std::vector<std::uint8_t> songBytes = testing_support::readBytes(song.songPath);
  struct Case {
    const char* damage;
    std::function<void()> apply;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no level", [&] { fs::remove(folder() / "level_data.vqx"); }, "no cached level"},
      {"no version file", [&] { fs::remove(folder() / "level_version.vqx"); }, "no version file"},
      {"another format version", [&] { References::VERSION = 201.0f; }, "made with another format version"},
      {"no record", [&] { fs::remove(folder() / SongCacheRecord::kFileName); }, "no cache record"},
      {"the song file gone", [&] { fs::remove(song.songPath); }, "the song file: no such file or directory"},
      {"the song file changed in place",
       [&] { flipFirstByte(song.songPath); }, "made from another song file"},
      {"a longer level", [&] { appendByte(folder() / "level_data.vqx"); }, "level_data.vqx: not the size the record says"},
      {"a longer spectrum", [&] { appendByte(folder() / "spectrum_data.vqx"); },
       "spectrum_data.vqx: not the size the record says"},
      {"no spectrum", [&] { fs::remove(folder() / "spectrum_data.vqx"); }, "spectrum_data.vqx: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    c.apply();
    EXPECT_FALSE(quick().usable);
    EXPECT_EQ(quick().reason, c.reason);
    EXPECT_FALSE(whole()) << "the whole rule refuses it too";
    // The folder has to go before the copy, because fs::copy by default fails on files that
    // already exist.
    References::VERSION = 200.0f;
    fs::remove_all(folder());
    fs::copy(saved, folder());
    testing_support::writeBytes(song.songPath, songBytes);
  }
}

TEST_F(SongCacheQuickCheckTest, TakesACacheDamagedInPlaceThatTheWholeRuleRefuses) {
  // The price of reading no cache file through: the loading screen's check
  // refuses it and the song is analysed again when it is played.
  flipMiddleByte(folder() / "spectrum_data.vqx");
  // The flipped byte leaves the size as recorded, so only a checksum can tell.
  EXPECT_TRUE(quick().usable);
  EXPECT_FALSE(whole());
}

TEST_F(SongCacheQuickCheckTest, ReadsOfARowCreateNothing) {
  const std::string never = (songs.path() / "Never Played.mp3").string();
  EXPECT_EQ(FileHandler::quickSongCacheStatus(never).reason, "no cached level");
  EXPECT_EQ(FileHandler::bestScoreOf(never), std::nullopt);
  EXPECT_FALSE(fs::exists(FileHandler::songFolderOf(never)));

  EXPECT_EQ(FileHandler::bestScoreOf(song.songPath), std::nullopt) << "a cache without a score";
  // saveLevelScore takes no path and files the score under the current song, so this must be the
  // sample's file name without its extension.
  References::currentSong = "Song";
  ASSERT_TRUE(FileHandler::saveLevelScore(120));
  EXPECT_EQ(FileHandler::bestScoreOf(song.songPath), 120);
  // Another folder, case and extension still lead to the same score, and the file asked about need
  // not exist.
  EXPECT_EQ(FileHandler::bestScoreOf((songs.path() / "elsewhere" / "SONG.flac").string()), 120)
      << "the score is the key's";
}

}  // namespace
}  // namespace beatclimb
