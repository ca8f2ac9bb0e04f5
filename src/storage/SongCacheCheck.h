#pragma once

#include <optional>
#include <string>

#include "storage/LevelData.h"
#include "storage/SongCacheRecord.h"
#include "storage/SongCacheStatus.h"

namespace beatclimb {

// The one rule by which a song's cache is usable, for the game, the menu
// and inspect alike. In order, cheapest first, the first failure being the
// reason:
//   1. the level file exists and the version file reads exactly
//      References::VERSION (the game's own rule);
//   2. our cache record is there and reads;
//   3. it was made from this song file (size and fingerprint) and, when a
//      decoded clip is at hand, from a song of this length;
//   4. the version and level files are the ones it records (size, checksum);
//   5. the level reads, and has as many beat records as the recorded
//      spectrum has frames;
//   6. the spectrum file is the one it records.
// A spectrum file is thus never decoded here: its checksum vouches for it,
// and one that disagrees with the level is refused before it is read.
class SongCacheCheck {
 public:
  struct Result {
    SongCacheStatus status;
    std::optional<SongCacheRecord> record;  // once read (step 2)
    std::optional<LevelData> level;         // when usable and asked for
  };

  // folder: the song's cache folder; length: the decoded clip's, when there is one.
  static Result run(const std::string& folder, const std::string& songPath, const std::optional<SongLength>& length,
                    bool keepLevel);
};

}  // namespace beatclimb
