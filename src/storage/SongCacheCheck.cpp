/*
 * Decides whether a song's cache folder can be used by running its tests in a fixed order and
 * stopping at the first failure. Check refers to the folder and to the caller's Result, so its
 * helpers write the refusal straight into what run returns. The version file is mapped early, but
 * it is compared with the record only once that has been read, so its mapping is kept across the
 * steps.
 */
#include "storage/SongCacheCheck.h"

#include <sys/stat.h>

#include <cstdio>

#include "pipeline/References.h"
#include "storage/CacheLimits.h"
#include "storage/Checksum.h"
#include "storage/LevelDataFormat.h"
#include "storage/MappedFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongFingerprint.h"

namespace beatclimb {
namespace {

// SongCacheQuickCheck.cpp and SongCacheWriter.cpp spell out the same three names; changing them in
// one place alone makes the check look for files that are not written.
constexpr const char* kLevelFile = "level_data.vqx";
constexpr const char* kVersionFile = "level_version.vqx";
constexpr const char* kSpectrumFile = "spectrum_data.vqx";

// With %g a whole number prints without a decimal point, so 2.0f reads "2" in the message.
std::string versionText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

class Check {
 public:
  Check(const std::string& folder, SongCacheCheck::Result& out) : folder_(folder), out_(out) {}

  // Returns false so that a caller can refuse and return in one statement.
  bool fail(std::string reason) {
    out_.status.usable = false;
    out_.status.reason = std::move(reason);
    return false;
  }

  // The file mapped, or the reason it is missing or unreadable.
  std::optional<MappedFile> open(const char* name, std::uint64_t maxBytes, const char* missing = nullptr) {
    std::string error;
    std::optional<MappedFile> file = MappedFile::open(folder_ + "/" + name, maxBytes, error);
    // No file and an empty error is taken as absence, worded by the caller's text or, without one,
    // as "name: missing". A non-empty error is reported after the file's name.
    if (!file) fail(error.empty() ? (missing ? std::string(missing) : std::string(name) + ": missing") : std::string(name) + ": " + error);
    return file;
  }

  // The file is the one the record names.
  bool matches(const char* name, const MappedFile& file, const CachedFile& recorded) {
    const std::span<const std::uint8_t> bytes = file.bytes();
    // The size goes first: it costs nothing, and a file of the wrong length is refused without
    // being hashed.
    if (bytes.size() != recorded.bytes) {
      return fail(std::string(name) + ": " + std::to_string(bytes.size()) + " bytes, the record says " +
                  std::to_string(recorded.bytes));
    }
    if (Checksum::of(bytes) != recorded.checksum) return fail(std::string(name) + ": its checksum differs from the record's");
    return true;
  }

  const std::string& folder() const { return folder_; }

 private:
  const std::string& folder_;
  SongCacheCheck::Result& out_;
};

}  // namespace

SongCacheCheck::Result SongCacheCheck::run(const std::string& folder, const std::string& songPath,
                                           const std::optional<SongLength>& length, bool keepLevel) {
  Result out;
  Check check(folder, out);

  // 1. The game's own rule.
  struct stat st {};
  // Only existence is tested here; the level file is opened and compared in step 4.
  if (::stat((folder + "/" + kLevelFile).c_str(), &st) != 0) {
    check.fail("no cached level");
    return out;
  }
  const std::optional<MappedFile> versionFile = check.open(kVersionFile, CacheLimits::kMaxSmallRecordBytes, "no version file");
  if (!versionFile) return out;
  const Decoded<VersionData> version = SmallRecordFormat::decodeVersion(versionFile->bytes());
  if (!version) {
    check.fail(std::string(kVersionFile) + ": " + version.error);
    return out;
  }
  // An exact comparison, so a newer version is refused just as an older one is.
  if (version.value->version != References::VERSION) {
    check.fail("made with format version " + versionText(version.value->version) + ", not " +
               versionText(References::VERSION));
    return out;
  }

  // 2. Our record.
  const std::optional<MappedFile> recordFile =
      check.open(SongCacheRecord::kFileName, CacheLimits::kMaxCacheRecordBytes,
                 "no cache record: made by an older build, or its writing was cut short");
  if (!recordFile) return out;
  Decoded<SongCacheRecord> record = SongCacheRecord::decode(recordFile->bytes());
  if (!record) {
    check.fail(record.error);
    return out;
  }
  // Stored before the remaining tests, so the caller has the record even when a later step refuses
  // the cache.
  out.record = *record.value;
  const SongCacheRecord& r = *out.record;

  // 3. The song it was made from.
  std::string error;
  const std::optional<SongFingerprint> song = SongFingerprint::of(songPath, error);
  if (!song) {
    check.fail("the song file: " + error);
    return out;
  }
  if (song->bytes != r.songBytes) {
    check.fail("made from another song file (" + std::to_string(r.songBytes) + " bytes, this one has " +
               std::to_string(song->bytes) + ")");
    return out;
  }
  if (song->fingerprint != r.songFingerprint) {
    check.fail("made from another song file of the same size");
    return out;
  }
  // Without a decoded clip there is no length to compare, and size and fingerprint alone tie the
  // cache to the song.
  if (length && *length != r.length) {
    check.fail("made from a song of " + r.length.text() + ", this one has " + length->text());
    return out;
  }

  // 4, 5. The version and level files, and the level itself.
  if (!check.matches(kVersionFile, *versionFile, r.version)) return out;
  const std::optional<MappedFile> levelFile = check.open(kLevelFile, CacheLimits::kMaxLevelFileBytes);
  // Both helpers have already set the reason, so a bare return is enough. The checksum is compared
  // before the level is decoded.
  if (!levelFile || !check.matches(kLevelFile, *levelFile, r.level)) return out;
  Decoded<LevelData> level = LevelDataFormat::decode(levelFile->bytes());
  if (!level) {
    check.fail(std::string(kLevelFile) + ": " + level.error);
    return out;
  }
  // A level with 8956 beat records is refused against a recorded 8957 frames, even though its own
  // checksum matched.
  const auto frames = static_cast<std::int64_t>(level.value->spectralFluxSamples.size());
  if (frames != r.spectrumFrames) {
    check.fail("the record's spectrum has " + std::to_string(r.spectrumFrames) + " frames, the level " +
               std::to_string(frames));
    return out;
  }

  // 6. The spectrum.
  const std::optional<MappedFile> spectrumFile = check.open(kSpectrumFile, CacheLimits::kMaxSpectrumFileBytes);
  if (!spectrumFile || !check.matches(kSpectrumFile, *spectrumFile, r.spectrum)) return out;

  // Set only here, after the last test; usable starts out false, so each early return is a
  // refusal.
  out.status.usable = true;
  if (keepLevel) out.level = std::move(level.value);
  return out;
}

}  // namespace beatclimb
