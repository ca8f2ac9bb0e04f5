/*
 * Saves a sample song's cache, harms one thing at a time and checks that songCacheStatus gives
 * exactly the expected reason. SetUp proves the fresh cache usable, so a refusal comes from what
 * the test did afterwards. In the damage table, isLevelUsable and loadUsableLevel must agree with
 * that status, and a new save must then mend the cache unless a directory is in its way. The
 * remaining tests tie the cache to the song file and clip, fix the order of two checks and pin the
 * text of the record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pipeline/References.h"
#include "storage/CacheLimits.h"
#include "storage/FileHandler.h"
#include "storage/SongCacheRecord.h"
#include "storage/support/CacheSample.h"
#include "storage/support/Fixtures.h"
#include "support/TempDir.h"
#include "support/WithoutPrivileges.h"

// The rule by which a song's cache is usable, against every kind of damage
// a cache file can come to: each case must be refused (or, where the damage
// changes nothing, taken) with a reason that names the file and the fault.

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::CacheSample;

class SongCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum).saved);
    ASSERT_TRUE(FileHandler::songCacheStatus(song.songPath, song.clip.get()).usable);
  }
  void TearDown() override { References::VERSION = 200.0f; }

  fs::path folder() const { return FileHandler::songFolderOf(song.songPath); }
  // An empty reason means the cache is usable. The clip is passed, so its length is compared too.
  std::string reason() const { return FileHandler::songCacheStatus(song.songPath, song.clip.get()).reason; }

  // Another song's cache files, to put in place of this one's.
  fs::path otherCache() {
    // Redirects the saves below to another data folder. Both songs are called "Song.wav", so
    // without this the second save could land in the first one's cache folder. The files are
    // copied out while the redirection still holds.
    const testing_support::ScopedDataPath elsewhere;
    // The 7 yields a song with other contents but the same file sizes: the table expects a
    // differing checksum for its level and spectrum, not a differing size.
    const CacheSample other = CacheSample::write(songs.path() / "other" / "Song.wav", 7);
    EXPECT_TRUE(FileHandler::saveSongCache(other.songPath, *other.clip, other.level, other.spectrum).saved);
    const fs::path copy = songs.path() / "other-cache";
    fs::copy(FileHandler::songFolderOf(other.songPath), copy);
    return copy;
  }

  testing_support::ScopedDataPath data;
  testing_support::TempDir songs;
  const CacheSample song = CacheSample::write(songs.path() / "Song.wav");
};

// The division rounds down, as in halfOf, so the sizes quoted in the expected reasons match: 127
// bytes become 63.
void truncateToHalf(const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }
// Keeps the size and changes one byte for certain, so that only the checksum can give the damage
// away. Needs a file that is not empty.
void flipMiddleByte(const fs::path& p) {
  std::vector<std::uint8_t> bytes = testing_support::readBytes(p.string());
  bytes[bytes.size() / 2] ^= 0x5A;
  testing_support::writeBytes(p.string(), bytes);
}
void replaceWithDirectory(const fs::path& p) {
  fs::remove(p);
  fs::create_directory(p);
}
// Opening a FIFO for reading normally blocks until a writer appears, so a check that simply opened
// the file would hang. The ASSERT leaves only this function, not the calling test.
void replaceWithFifo(const fs::path& p) {
  fs::remove(p);
  ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
}
// The device never reaches an end of file, so a reader that went on until the end would never
// finish.
void replaceWithDevZero(const fs::path& p) {
  fs::remove(p);
  fs::create_symlink("/dev/zero", p);
}
// 3 << 30 is 3221225472, the number in the expected reasons. The wide type is needed because the
// result does not fit a 32-bit int. Extending the file this way writes no data where the file
// system supports holes.
void growSparseTo3GB(const fs::path& p) { fs::resize_file(p, std::uintmax_t{3} << 30); }

TEST_F(SongCacheTest, EveryDamageToACacheFileIsRefusedWithItsReason) {
  struct Case {
    const char* file;
    const char* damage;
    std::function<void(const fs::path&)> apply;
    std::string reason;  // "" : the cache stays usable
    // A directory is not ours to remove: a new cache cannot take its place.
    std::string saveAgain = "";  // "" : a new analysis writes its cache
  };
  // Both helpers run while the table is being built, before any damage, so the reasons quote the
  // sizes of the whole files.
  const auto sizeOf = [&](const char* name) { return std::to_string(fs::file_size(folder() / name)); };
  const auto halfOf = [&](const char* name) { return std::to_string(fs::file_size(folder() / name) / 2); };
  const fs::path other = otherCache();
  // The inner lambda copies what it uses, because it runs in the loop long after the call that
  // made it has returned. The target already exists, so overwriting has to be asked for.
  const auto fromOther = [&](const char* name) { return [=](const fs::path& p) { fs::copy_file(other / name, p, fs::copy_options::overwrite_existing); }; };
  // fs::remove is overloaded and cannot be stored in a std::function by name alone, hence the
  // wrapper.
  const auto remove = [](const fs::path& p) { fs::remove(p); };
  // The reasons also show which check speaks first. A halved level fails on its size before its
  // checksum, and 3 GB fails on the fixed limit before the record's size is considered. A halved
  // version file is reported by the byte where it ends.
  const std::vector<Case> cases = {
      {"level_data.vqx", "missing", remove, "no cached level"},
      {"level_data.vqx", "cut to half", truncateToHalf, "level_data.vqx: " + halfOf("level_data.vqx") + " bytes, the record says " + sizeOf("level_data.vqx")},
      {"level_data.vqx", "a byte flipped", flipMiddleByte, "level_data.vqx: its checksum differs from the record's"},
      {"level_data.vqx", "another song's", fromOther("level_data.vqx"), "level_data.vqx: its checksum differs from the record's"},
      {"level_data.vqx", "a directory", replaceWithDirectory, "level_data.vqx: not a regular file",
       "level_data.vqx: cannot replace: is a directory"},
      {"level_data.vqx", "a FIFO", replaceWithFifo, "level_data.vqx: not a regular file"},
      {"level_data.vqx", "/dev/zero", replaceWithDevZero, "level_data.vqx: not a regular file"},
      {"level_data.vqx", "3 GB, sparse", growSparseTo3GB,
       "level_data.vqx: 3221225472 bytes, more than any song's file (at most " +
           std::to_string(CacheLimits::kMaxLevelFileBytes) + ")"},
      {"level_version.vqx", "missing", remove, "no version file"},
      {"level_version.vqx", "cut to half", truncateToHalf, "level_version.vqx: truncated at byte 63"},
      {"level_version.vqx", "a byte flipped", flipMiddleByte, "level_version.vqx: its checksum differs from the record's"},
      {"level_version.vqx", "another song's (every version file is alike)", fromOther("level_version.vqx"), ""},
      {"level_version.vqx", "a FIFO", replaceWithFifo, "level_version.vqx: not a regular file"},
      {"spectrum_data.vqx", "missing", remove, "spectrum_data.vqx: missing"},
      {"spectrum_data.vqx", "cut to half", truncateToHalf, "spectrum_data.vqx: " + halfOf("spectrum_data.vqx") + " bytes, the record says " + sizeOf("spectrum_data.vqx")},
      {"spectrum_data.vqx", "a byte flipped", flipMiddleByte, "spectrum_data.vqx: its checksum differs from the record's"},
      {"spectrum_data.vqx", "another song's", fromOther("spectrum_data.vqx"), "spectrum_data.vqx: its checksum differs from the record's"},
      {"spectrum_data.vqx", "a directory", replaceWithDirectory, "spectrum_data.vqx: not a regular file",
       "spectrum_data.vqx: cannot replace: is a directory"},
      {"spectrum_data.vqx", "a FIFO", replaceWithFifo, "spectrum_data.vqx: not a regular file"},
      {"spectrum_data.vqx", "3 GB, sparse", growSparseTo3GB, "spectrum_data.vqx: 3221225472 bytes, more than any song's file (at most " +
           std::to_string(CacheLimits::kMaxSpectrumFileBytes) + ")"},
      {"cache_record.txt", "missing", remove, "no cache record: made by an older build, or its writing was cut short"},
      {"cache_record.txt", "cut to half", truncateToHalf, "cache record: a line without its end"},
      {"cache_record.txt", "another song's", fromOther("cache_record.txt"), "made from another song file of the same size"},
      {"cache_record.txt", "a FIFO", replaceWithFifo, "cache_record.txt: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
    // The spare copy lies outside the cache folder. Its name is free again in each round because
    // the rename at the end moves it away.
    const fs::path whole = songs.path() / "whole";
    fs::copy(folder(), whole);
    c.apply(folder() / c.file);

    const SongCacheStatus status = FileHandler::songCacheStatus(song.songPath, song.clip.get());
    EXPECT_EQ(status.usable, c.reason.empty());
    EXPECT_EQ(status.reason, c.reason);
    // This call gets no clip, the next one does; both must reach the same verdict as the status
    // above.
    EXPECT_EQ(FileHandler::isLevelUsable(song.songPath), status.usable);
    SongCacheStatus loaded;
    // The level comes back as null when the cache is refused, and the reason arrives through the
    // last argument.
    EXPECT_EQ(FileHandler::loadUsableLevel(song.songPath, song.clip.get(), loaded) != nullptr, status.usable);
    EXPECT_EQ(loaded.reason, status.reason);

    // Analysed again, the song gets its whole cache back.
    const FileHandler::SaveOutcome again = FileHandler::saveSongCache(song.songPath, *song.clip, song.level, song.spectrum);
    // A save replaces a missing file, a FIFO or a symlink, but not a directory. In the directory
    // cases the save gives its own reason and the cache stays unusable.
    EXPECT_EQ(again.reason, c.saveAgain);
    EXPECT_EQ(FileHandler::isLevelUsable(song.songPath), c.saveAgain.empty());
    // The target must be gone before the rename, since a directory cannot replace one that still
    // has files in it. A rename also needs both temporary folders on the same file system.
    fs::remove_all(folder());
    fs::rename(whole, folder());
  }
}

TEST_F(SongCacheTest, AFileWithoutReadPermissionIsRefused) {
  fs::permissions(folder() / "spectrum_data.vqx", fs::perms::none);
  // Root reads every file: then the check runs as nobody, who must reach the
  // song and the rest of its cache.
  for (const fs::path& dir : {data.path(), songs.path()}) {
    // Adds to the existing permissions instead of replacing them, so the owner keeps access for
    // clean-up.
    fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  // The reason is worked out and compared inside the lambda, so the file is opened without
  // privileges.
  testing_support::withoutPrivileges(folder() / "spectrum_data.vqx",
                                     [&] { return reason() == "spectrum_data.vqx: permission denied"; });
}

TEST_F(SongCacheTest, TheCacheMustBeOfThisSongFile) {
  struct Case {
    const char* label;
    std::function<void()> change;
    const char* reason;
  };
  // An empty reason here means the change goes unnoticed. The sample has 100000 bytes, so the
  // flipped middle byte is number 50000, which the fingerprint does not read.
  const std::vector<Case> cases = {
      {"the song file is gone", [&] { fs::remove(song.songPath); }, "the song file: no such file or directory"},
      {"the song file is a FIFO", [&] { replaceWithFifo(song.songPath); }, "the song file: not a regular file"},
      {"the song file grew", [&] { std::ofstream(song.songPath, std::ios::app) << "x"; },
       "made from another song file (100000 bytes, this one has 100001)"},
      {"the song's middle changed", [&] { flipMiddleByte(song.songPath); }, ""},  // between the fingerprint's blocks
      {"the song's start changed", [&] {
         // Byte 10 lies in the first block, which the fingerprint reads. XOR with 1 always alters
         // it and leaves the size alone, so the fingerprint has to tell the files apart.
         std::vector<std::uint8_t> b = testing_support::readBytes(song.songPath);
         b[10] ^= 1;
         testing_support::writeBytes(song.songPath, b);
       },
       "made from another song file of the same size"},
  };
  const std::string original = testing_support::readText(song.songPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.change();
    EXPECT_EQ(reason(), c.reason);
    // Removing first matters for the FIFO case: opening a FIFO for writing would block without a
    // reader. For the case where the song is already gone, the call does nothing.
    fs::remove(song.songPath);
    std::ofstream(song.songPath, std::ios::binary) << original;
  }

  // A clip of another length: a file changed where the fingerprint does not look.
  const platform::AudioClip shorter("song", 2, 44100, std::vector<float>(2 * 44000));
  // The clip holds 2 * 44000 values for two channels, so it counts 44000 samples per channel
  // against the 44100 in the record.
  EXPECT_EQ(FileHandler::songCacheStatus(song.songPath, &shorter).reason,
            "made from a song of 44100 samples of 2 channels at 44100 Hz, this one has 44000 samples of 2 channels at "
            "44100 Hz");
  EXPECT_TRUE(FileHandler::songCacheStatus(song.songPath, nullptr).usable) << "without a clip, the length is not compared";
}

TEST_F(SongCacheTest, ARecordWhoseSpectrumDisagreesWithTheLevelIsRefusedBeforeTheSpectrumIsRead) {
  const fs::path record = folder() / SongCacheRecord::kFileName;
  std::string text = testing_support::readText(record.string());
  // Searched together with its number, so the test stops here if the sample's frame count is no
  // longer 43. Both strings are 18 characters long, and the rest of the record stays as it was.
  const std::size_t at = text.find("spectrum.frames 43");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 18, "spectrum.frames 44");
  std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
  // Were the spectrum read, this FIFO would be its reason.
  replaceWithFifo(folder() / "spectrum_data.vqx");
  // The 44 comes from the edited record, the 43 from the level itself.
  EXPECT_EQ(reason(), "the record's spectrum has 44 frames, the level 43");
}

TEST_F(SongCacheTest, TheCheckCreatesNothing) {
  const CacheSample never = CacheSample::write(songs.path() / "Never Played.wav", 3);
  EXPECT_EQ(FileHandler::songCacheStatus(never.songPath, never.clip.get()).reason, "no cached level");
  EXPECT_FALSE(fs::exists(FileHandler::songFolderOf(never.songPath)));
}

TEST(SongCacheRecordTest, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  SongCacheRecord r;
  r.songBytes = 36691244;
  r.songFingerprint = 0xac006b56bb8e50e4;
  // The order is samples, channels, rate, as in the song.length line below.
  r.length = {9172800, 2, 44100};
  r.level = {1472347, 0xeac7bdbb26810cab};
  r.version = {127, 0xb67ee80900027e85};
  r.spectrum = {18514598, 0xb00d043671b7d9d5};
  r.spectrumFrames = 8957;
  const std::string text = r.encode();
  // Pins the whole text. Sizes and counts are decimal, checksums are 16 lowercase hex digits
  // without a prefix, and the last line ends with a newline too.
  EXPECT_EQ(text,
            "beatclimb song cache 1\n"
            "song.bytes 36691244\n"
            "song.fingerprint ac006b56bb8e50e4\n"
            "song.length 9172800 2 44100\n"
            "level_data.vqx 1472347 eac7bdbb26810cab\n"
            "level_version.vqx 127 b67ee80900027e85\n"
            "spectrum_data.vqx 18514598 b00d043671b7d9d5\n"
            "spectrum.frames 8957\n");
  const auto decode = [](const std::string& t) {
    return SongCacheRecord::decode({reinterpret_cast<const std::uint8_t*>(t.data()), t.size()});
  };
  const Decoded<SongCacheRecord> back = decode(text);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back.value, r);

  // Changes only the first occurrence. The text searched for must be present, or replace throws
  // std::out_of_range.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"", "cache record: not a beatclimb cache record"},
      {"<?xml version=\"1.0\"?>\n", "cache record: not a beatclimb cache record"},
      {edited("cache 1\n", "cache 2\n"), "cache record: another format version than 1"},
      {edited("song.bytes", "song.size"), "cache record: line 2 is not \"song.bytes\" with 1 values"},
      {edited(" 2 44100", " 2"), "cache record: line 4 is not \"song.length\" with 3 values"},
      {edited("36691244", "-36691244"), "cache record: line 2: \"-36691244\" is not a number"},
      {edited("36691244", "3669x244"), "cache record: line 2: \"3669x244\" is not a number"},
      {edited("36691244", "99999999999999999999999"), "cache record: line 2: \"99999999999999999999999\" is not a number"},
      {edited("eac7bdbb26810cab", "EABA63C6273610C8"), "cache record: line 5: \"EABA63C6273610C8\" is not a checksum"},
      {edited("b67ee80900027e85", "b67ee8"), "cache record: line 6: \"b67ee8\" is not a checksum"},
      {text.substr(0, text.size() - 1), "cache record: a line without its end"},
      {text.substr(0, text.find("spectrum.frames")), "cache record: ends before spectrum.frames"},
      {text + "more\n", "cache record: more after the last line"},
  };
  // Each text must fail with its exact error, so a refusal for some other fault does not pass.
  for (const auto& [t, error] : bad) {
    SCOPED_TRACE(error);
    const Decoded<SongCacheRecord> d = decode(t);
    EXPECT_FALSE(d);
    EXPECT_EQ(d.error, error);
  }
}

}  // namespace
}  // namespace beatclimb
