#pragma once

#include <vector>

#include "levelgen/LaunchPad.h"
#include "levelgen/Obstacle.h"
#include "levelgen/ScoreObject.h"

namespace beatclimb {

// One second of music: its obstacles (ascending y), one gem per placed
// obstacle, and its launch pads.
struct SubLevel {
  float lowestPoint = 0;
  float highestPoint = 0;
  int amountToDelete = 0;
  bool lastSide = false;  // always false; kept for the stored record
  float density = 0;
  std::vector<Obstacle> loadableObstacles;
  std::vector<ScoreObject> loadableScores;
  std::vector<LaunchPad> loadablePads;

  SubLevel() = default;
  explicit SubLevel(float density_) : density(density_) {}
};

}  // namespace beatclimb
