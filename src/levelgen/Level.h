#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/SubLevel.h"
#include "platform/runtime/Component.h"

namespace beatclimb {

// A generated level: the song's beat records and one sub-level per second.
// It rides on the music player object from the loading screen into the game,
// as a component of that object; readers find it there with
// getComponent<Level>() and hold it through a Handle<Level>, since the game
// scene removes it when it is left.
//
// It is also a plain value: the generator, the save files and the tools
// build and copy levels outside any world. A copy or an assignment carries
// the level's data only, never the attachment: the copy starts unattached.
class Level : public platform::Component {
 public:
  Level() = default;
  Level(const Level& other) = default;
  Level(Level&& other) = default;
  Level& operator=(const Level& other);
  Level& operator=(Level&& other);
  ~Level() override = default;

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
