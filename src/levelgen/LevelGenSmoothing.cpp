// smoothLevel: death cubes and thinning first, then wall sides and gems. The
// two loops cannot be merged: the second one's side alternation and draws
// must see the final build flags of the whole level.

#include <algorithm>
#include <limits>

#include "levelgen/LevelGen.h"
#include "platform/core/Random.h"

namespace beatclimb {
namespace {

constexpr int kDeadlyPercent = 15;    // of draws in [1, 100): 15/99
constexpr int kDropPercent = 35;      // of draws in [1, 100), only in dense seconds
constexpr float kDenseShare = 0.85f;  // density / max density above which seconds thin out
constexpr int kNoteGemOdds = 25;      // one gem in 25 is a note gem

}  // namespace

void LevelGen::smoothLevel() {
  // Sub-level 0 is the first second the player sees: never hazards, never thinned.
  for (std::size_t i = 1; i < level.subLevels.size(); ++i) {
    SubLevel& sub = level.subLevels[i];
    const int count = static_cast<int>(sub.loadableObstacles.size());
    for (Obstacle& o : sub.loadableObstacles) {
      if (platform::Random::range(1, 100) <= kDeadlyPercent) o.deadly = true;
      if (o.density / maxDensityPerPart > kDenseShare) {
        // At least one obstacle must stay: a second without any leaves the
        // player nothing to climb.
        if (platform::Random::range(1, 100) <= kDropPercent && sub.amountToDelete < count - 1) {
          o.build = false;
          ++sub.amountToDelete;
        }
      }
    }
  }

  // Alternates over the whole level, not per second, so a wall never carries
  // two placed obstacles in a row.
  bool side = false;
  for (SubLevel& sub : level.subLevels) {
    float hi = -std::numeric_limits<float>::max();
    float lo = std::numeric_limits<float>::max();
    for (Obstacle& o : sub.loadableObstacles) {
      if (!o.build) continue;
      o.side = side;
      if (o.y > hi) hi = o.y;
      if (o.y < lo) lo = o.y;
      const float xOffset = platform::Random::range(1.0f, 4.0f);
      // At least a unit up even when a minimum density below 1 is configured.
      const float gemY = o.y + std::max(o.density, 1.0f);
      const bool vip = platform::Random::range(1, kNoteGemOdds + 1) == 1;
      sub.loadableScores.emplace_back(xOffset, gemY, side, vip);
      ++maxCollectableGems;
      side = !side;
    }
    sub.highestPoint = hi;
    sub.lowestPoint = lo;
  }
}

}  // namespace beatclimb
