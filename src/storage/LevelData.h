#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/Level.h"
#include "levelgen/SubLevel.h"

namespace beatclimb {

// Root of the level data file: a snapshot of a Level's five fields. Saving
// writes straight from the Level (LevelDataView), so this record exists
// only on the read side, where it owns what was read.
struct LevelData {
  std::optional<std::string> easteregg;
  int levelSize = 0;
  std::vector<SpectralFluxInfo> spectralFluxSamples;
  std::vector<SubLevel> subLevels;
  int maxCollectableGems = 0;

  LevelData() = default;
  // Copies the lists; prefer LevelDataView when the level outlives the use.
  explicit LevelData(const Level& level)
      : easteregg(level.easteregg),
        levelSize(level.levelSize),
        spectralFluxSamples(level.spectralFluxSamples),
        subLevels(level.subLevels),
        maxCollectableGems(level.maxCollectableGems) {}
};

// The same five fields borrowed from a Level or a LevelData, for writing
// without copying the lists.
struct LevelDataView {
  const std::optional<std::string>& easteregg;
  int levelSize;
  const std::vector<SpectralFluxInfo>& spectralFluxSamples;
  const std::vector<SubLevel>& subLevels;
  int maxCollectableGems;

  explicit LevelDataView(const Level& l)
      : easteregg(l.easteregg),
        levelSize(l.levelSize),
        spectralFluxSamples(l.spectralFluxSamples),
        subLevels(l.subLevels),
        maxCollectableGems(l.maxCollectableGems) {}
  explicit LevelDataView(const LevelData& d)
      : easteregg(d.easteregg),
        levelSize(d.levelSize),
        spectralFluxSamples(d.spectralFluxSamples),
        subLevels(d.subLevels),
        maxCollectableGems(d.maxCollectableGems) {}
};

}  // namespace beatclimb
