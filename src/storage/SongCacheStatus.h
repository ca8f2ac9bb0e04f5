#pragma once

#include <string>

namespace beatclimb {

// Whether a song's cache may stand in for an analysis, and if not, why
// ("no cache record", "level_data.vqx: its checksum differs from the
// record's"). The reason is empty when the cache is usable.
struct SongCacheStatus {
  bool usable = false;
  std::string reason;
};

}  // namespace beatclimb
