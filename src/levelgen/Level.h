#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/SubLevel.h"

namespace beatclimb {

// A generated level: the song's beat records and one sub-level per second.
// It rides on the music player object from the loading screen into the game.
class Level {
 public:
  std::optional<std::string> easteregg;  // carried text; null unless something sets it
  int levelSize = 0;                     // song seconds x 10.5, truncated
  std::vector<SpectralFluxInfo> spectralFluxSamples;
  std::vector<SubLevel> subLevels;
  int maxCollectableGems = 0;

  // Index of the spectrum frame at a song time, capped at the last frame
  // (-1 for a level without frames). Negative times give negative indices.
  int GetIndexFromTime(float currentTime) const;
  // The sub-level at a song time (the record itself), capped at the last one
  // and, for a negative time, at the first. The level must have a sub-level.
  SubLevel& returnSubLevel(float currentTime);

  // Length of the song the lookups map times against: the override when set,
  // else the clip in the shared audio source (0 without one).
  float clipLength() const;

  // Not part of the stored level: lets a level be looked up (tests, tools)
  // without a song loaded in the shared audio source.
  std::optional<float> clipLengthOverride;
};

}  // namespace beatclimb
