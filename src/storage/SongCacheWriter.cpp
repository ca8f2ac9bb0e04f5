/*
 * Replaces a song's cache in steps, so that an interrupted write leaves either the old cache or
 * files without a record, which the check refuses. write takes the folder lock, works out the new
 * record and returns early when the same cache is already there. Otherwise it stages the three
 * files under temporary names, removes the old record, moves the files into place and writes the
 * new record last. Write carries the outcome and the list of temporaries through these steps, and
 * its destructor removes those still staged.
 */
#include "storage/SongCacheWriter.h"

#include <optional>
#include <vector>

#include "storage/Checksum.h"
#include "storage/FolderLock.h"
#include "storage/LevelDataFormat.h"
#include "storage/SaveFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongCacheCheck.h"
#include "storage/SongFingerprint.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/SystemError.h"

namespace beatclimb {
namespace {

constexpr const char* kLevelFile = "level_data.vqx";
constexpr const char* kVersionFile = "level_version.vqx";
constexpr const char* kSpectrumFile = "spectrum_data.vqx";

// One write in progress: what it has staged, and how it ends.
class Write {
 public:
  explicit Write(const std::string& folder) : folder_(folder) {}
  // Runs on each way out of write. After a success the list is already empty, and after a stop
  // from the seam the temporaries stay where they are, as if the process had died there.
  ~Write() {
    if (!stopped_) discard();
  }

  std::string path(const char* name) const { return folder_ + "/" + name; }

  // Asks the seam after a step; false when the write must end here.
  bool after(CacheWriteStep step, const char* file) {
    if (!SongCacheWriter::seam) return true;
    // An answer of 0 carries on and kStop ends the write; any other value is treated as a system
    // error number, so a test can make a step look like a failed call.
    const int answer = SongCacheWriter::seam(step);
    if (answer == SongCacheWriter::kStop) {
      stopped_ = true;
      outcome.reason = "stopped by the test seam";
      return false;
    }
    if (answer != 0) return fail(std::string(file) + ": " + SystemError::reason(answer));
    return true;
  }

  bool fail(std::string reason) {
    outcome.saved = false;
    outcome.reason = std::move(reason);
    return false;
  }

  std::optional<SaveFile::Staged> stage(const char* name, const SaveFile::Producer& produce) {
    std::string error;
    // Not flushed: the record vouches for it (see SongCacheWriter.h).
    std::optional<SaveFile::Staged> staged = SaveFile::stage(path(name), produce, error, SaveFile::Flush::No);
    if (staged) {
      // Remembered at once, so a failure in any later step still removes this temporary.
      staged_.push_back(staged->temporary);
    } else {
      fail(std::string(name) + ": " + error);
    }
    return staged;
  }

  bool commit(const char* name, const SaveFile::Staged& staged) {
    std::string error;
    if (!SaveFile::commit(staged, path(name), error)) return fail(std::string(name) + ": " + error);
    // The temporary has become the real file, so discard must no longer know of it.
    std::erase(staged_, staged.temporary);
    return true;
  }

  bool syncFolder() {
    std::string error;
    return SaveFile::syncFolder(folder_, error) || fail(error);
  }

  SongCacheWriter::Outcome outcome;

 private:
  // Nothing this writer staged outlives a failed write.
  void discard() {
    for (const std::string& temporary : staged_) {
      // An error here is dropped, because the outcome already holds the reason that ended the
      // write.
      std::string ignored;
      SaveFile::remove(temporary, ignored);
    }
  }

  const std::string& folder_;
  std::vector<std::string> staged_;
  bool stopped_ = false;
};

// The producer refers to the vector without copying it, so the vector must live until staging is
// done; those in write do.
SaveFile::Producer bytesOf(const std::vector<std::uint8_t>& bytes) {
  return [&bytes](const SaveFile::ByteSink& sink) { sink(bytes); };
}

// Whether the cache in the folder is this song's and holds exactly these files.
bool alreadyThere(const std::string& folder, const std::string& songPath, const SongLength& length,
                  const SongCacheRecord& next, const SpectrumList& spectrum) {
  // The level itself is not asked for. A usable status implies that the record was read, so it can
  // be dereferenced below.
  const SongCacheCheck::Result current = SongCacheCheck::run(folder, songPath, length, false);
  if (!current.status.usable) return false;
  const SongCacheRecord& r = *current.record;
  // These comparisons are cheap and come before the spectrum is encoded. The spectrum's own entry
  // in next is still unset at this point, so it is worked out below instead.
  if (r.level != next.level || r.version != next.version || r.spectrumFrames != next.spectrumFrames) return false;
  Checksum sum;
  std::uint64_t bytes = 0;
  // Encodes only to count and hash the pieces; nothing is stored.
  SpectrumDataFormat::encode(&spectrum, [&](std::span<const std::uint8_t> piece) {
    sum.add(piece);
    bytes += piece.size();
  });
  return r.spectrum == CachedFile{bytes, sum.value()};
}

}  // namespace

SongCacheWriter::Outcome SongCacheWriter::write(const std::string& folder, const std::string& songPath,
                                                const SongLength& length, const Level& level,
                                                const SpectrumList& spectrum) {
  Write w(folder);
  // The check demands equal counts, so 8957 beat records with 8956 frames would give a cache that
  // is refused on reading. It is turned down here before the folder is touched.
  if (level.spectralFluxSamples.size() != spectrum.size()) {
    w.fail("the level has " + std::to_string(level.spectralFluxSamples.size()) + " beat records but the spectrum " +
           std::to_string(spectrum.size()) + " frames");
    return w.outcome;
  }
  std::string error;
  const std::optional<FolderLock> lock = FolderLock::acquire(folder, error);
  if (!lock) {
    w.fail(error);
    return w.outcome;
  }
  // Done only with the lock held, when no other writer that takes this lock can have files staged
  // here.
  SaveFile::removeLeftovers(folder);
  if (!w.after(CacheWriteStep::Locked, FolderLock::kFileName)) return w.outcome;

  const std::optional<SongFingerprint> song = SongFingerprint::of(songPath, error);
  if (!song) {
    w.fail("the song file: " + error);
    return w.outcome;
  }
  SongCacheRecord record;
  record.songBytes = song->bytes;
  record.songFingerprint = song->fingerprint;
  record.length = length;
  record.spectrumFrames = static_cast<std::int64_t>(spectrum.size());

  const std::vector<std::uint8_t> levelBytes = LevelDataFormat::encode(LevelDataView(level));
  // The check compares this value with References::VERSION, so the default of VersionData has to
  // equal it for the new cache to be accepted.
  const std::vector<std::uint8_t> versionBytes = SmallRecordFormat::encode(VersionData{});
  record.level = {levelBytes.size(), Checksum::of(levelBytes)};
  record.version = {versionBytes.size(), Checksum::of(versionBytes)};
  if (alreadyThere(folder, songPath, length, record, spectrum)) {
    // Counts as saved although nothing was written; kept tells the two cases apart.
    w.outcome.saved = true;
    w.outcome.kept = true;
    return w.outcome;
  }

  // All three files are staged before the old cache is touched, so a failure up to there, such as
  // a full disk, leaves that cache whole.
  const auto levelStaged = w.stage(kLevelFile, bytesOf(levelBytes));
  if (!levelStaged || !w.after(CacheWriteStep::LevelStaged, kLevelFile)) return w.outcome;
  const auto versionStaged = w.stage(kVersionFile, bytesOf(versionBytes));
  if (!versionStaged || !w.after(CacheWriteStep::VersionStaged, kVersionFile)) return w.outcome;
  // Some 19 MB for a song: streamed into the file rather than built whole first.
  const auto spectrumStaged =
      w.stage(kSpectrumFile, [&](const SaveFile::ByteSink& sink) { SpectrumDataFormat::encode(&spectrum, sink); });
  if (!spectrumStaged || !w.after(CacheWriteStep::SpectrumStaged, kSpectrumFile)) return w.outcome;
  // Known only now, as the spectrum was streamed; size and checksum are those that staging
  // reported.
  record.spectrum = {spectrumStaged->bytes, spectrumStaged->checksum};

  if (!SaveFile::remove(w.path(SongCacheRecord::kFileName), error)) {
    w.fail(std::string(SongCacheRecord::kFileName) + ": " + error);
    return w.outcome;
  }
  // The removal has to reach the disk before the renames. Otherwise a power cut could leave the
  // old record beside new files, and where the sizes happen to agree the quick check would pass
  // them.
  if (!w.syncFolder() || !w.after(CacheWriteStep::RecordRemoved, SongCacheRecord::kFileName)) return w.outcome;

  // From here until the new record is written the folder holds no usable cache, and a failure does
  // not bring the old one back.
  if (!w.commit(kLevelFile, *levelStaged) || !w.after(CacheWriteStep::LevelReplaced, kLevelFile)) return w.outcome;
  if (!w.commit(kVersionFile, *versionStaged) || !w.after(CacheWriteStep::VersionReplaced, kVersionFile)) {
    return w.outcome;
  }
  if (!w.commit(kSpectrumFile, *spectrumStaged) || !w.after(CacheWriteStep::SpectrumReplaced, kSpectrumFile)) {
    return w.outcome;
  }
  // The three renames reach the disk before the record that vouches for them.
  if (!w.syncFolder()) return w.outcome;

  const std::string recordText = record.encode();
  // A view into recordText, which must stay alive until the write below returns.
  const auto recordBytes = std::span(reinterpret_cast<const std::uint8_t*>(recordText.data()), recordText.size());
  if (!SaveFile::write(w.path(SongCacheRecord::kFileName), recordBytes, error)) {
    w.fail(std::string(SongCacheRecord::kFileName) + ": " + error);
    return w.outcome;
  }
  if (!w.after(CacheWriteStep::RecordWritten, SongCacheRecord::kFileName)) return w.outcome;
  // Reached only when every step has succeeded; the earlier returns leave saved unset, except the
  // one for a cache that was kept.
  w.outcome.saved = true;
  return w.outcome;
}

}  // namespace beatclimb
