#pragma once

#include <functional>
#include <string>

#include "analysis/SpectrumList.h"
#include "levelgen/Level.h"
#include "storage/SongCacheRecord.h"

namespace beatclimb {

// The steps of replacing a song's cache, in order. Until RecordRemoved the
// old cache is whole and usable; from RecordRemoved until RecordWritten the
// folder holds no usable cache; after RecordWritten the new one is whole.
enum class CacheWriteStep {
  Locked = 1,        // the folder is ours; what crashed writers left is gone
  LevelStaged,       // the new level file is on the disk under a temporary name
  VersionStaged,
  SpectrumStaged,
  RecordRemoved,     // and the removal is on the disk
  LevelReplaced,     // renamed into place
  VersionReplaced,
  SpectrumReplaced,
  RecordWritten,     // the new record, written last
};

// Writes a song's three cache files and our record as one cache, under the
// folder's lock:
//   1. lock the folder, remove temporary files that crashed writers left;
//   2. when the cache there is usable for this song and holds exactly these
//      files already (another writer of the same song got there first), stop:
//      nothing needs writing;
//   3. write the three files to unique temporary names;
//   4. remove the record (and flush the folder), so that no reader takes a
//      mix of old and new files for a cache;
//   5. rename the three into place, flush the folder;
//   6. write the record, atomically (flushed, renamed, the folder flushed), last.
// Any failure removes this writer's temporary files and leaves the old
// whole cache (before step 4) or none (after it), never a mix.
//
// The three files are not flushed to the disk before their renames. The
// record, which reaches the disk after them, holds each one's size and
// checksum, and a cache counts as usable only when all three match it
// (SongCacheCheck); so a file that a power loss left empty, cut short or
// full of zeros only makes the cache unusable, and the song is analysed
// again, which is all a song cache ever costs: it is data the game can
// always make again. Their flushes were nearly all the waiting of a cache
// write: a song's flushes took some 9 ms with them and 1.2 ms without, and
// with eight songs written side by side, where they queue on the disk, 17 ms
// and 2 ms. The profile and the score files have no such record and keep
// their flushes.
class SongCacheWriter {
 public:
  struct Outcome {
    bool saved = false;  // the folder holds this song's new cache
    bool kept = false;   // it held it already; nothing was written
    std::string reason;  // why not saved: "spectrum_data.vqx: cannot write: no space left on device"
  };

  static Outcome write(const std::string& folder, const std::string& songPath, const SongLength& length,
                       const Level& level, const SpectrumList& spectrum);

  // The test seam. When set, it is called after each step and answers 0 to
  // go on, kStop to end the write at once as a killed process would (its
  // temporary files stay, the lock goes with the process), or an errno value
  // to fail the step with that error.
  static constexpr int kStop = -1;
  static inline std::function<int(CacheWriteStep)> seam;
};

}  // namespace beatclimb
