#pragma once

#include <array>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/Level.h"

namespace beatclimb {

// What a generated level holds, counted the way the game uses it: only built
// obstacles are placed, and every gem is one ScoreObject.
struct LevelStats {
  int frames = 0;            // beat records, one per spectrum frame
  int subLevels = 0;
  int obstacles = 0;         // built
  int deadly = 0;            // built and deadly
  int pads = 0;
  int gems = 0;              // all ScoreObjects, note gems included
  int noteGems = 0;          // the vip ones
  int levitationFrames = 0;
  std::array<int, SpectralFluxInfo::kBands> peaks{};  // onsets per band

  static LevelStats of(const Level& level);
};

}  // namespace beatclimb
