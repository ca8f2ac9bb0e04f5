/*
 * Seeds the random stream and answers the position questions the generation passes ask about the
 * level being built. The lookups share one bounds check, so an index outside the level gives null
 * or an empty optional instead of a bad access. Obstacle pointers lead into the level's own
 * vectors and stay valid only until those vectors grow, whereas a pad is handed out as a copy.
 */
#include "levelgen/LevelGen.h"

#include "levelgen/Truncate.h"
#include "platform/core/Random.h"

namespace beatclimb {

LevelGen::LevelGen(int seed, Level& level_) : level(level_) { platform::Random::initState(seed); }

int LevelGen::getLevelSize() const {
  const float seconds = level.clipLength();
  // Written as a negated comparison so that a NaN length also ends here, along with zero and
  // negative ones.
  if (!(seconds > 0)) return 0;
  return truncateToInt(seconds * LevelLength);
}

int LevelGen::getTimeFromIndex(int index) const {
  if (samplesPerSecond == 0) return 0;
  return index / samplesPerSecond;
}

int LevelGen::GetValueFromBool(bool value) { return value ? 1 : 0; }

SubLevel* LevelGen::subLevelAt(int subLevelIndex) {
  if (subLevelIndex < 0 || subLevelIndex >= static_cast<int>(level.subLevels.size())) return nullptr;
  return &level.subLevels[static_cast<std::size_t>(subLevelIndex)];
}

const SubLevel* LevelGen::subLevelAt(int subLevelIndex) const {
  return const_cast<LevelGen*>(this)->subLevelAt(subLevelIndex);
}

// An index past the end counts as last too, so callers stop advancing there.
bool LevelGen::isLastSubLevel(int subLevelIndex) const {
  return subLevelIndex >= static_cast<int>(level.subLevels.size()) - 1;
}

Obstacle* LevelGen::getNextObstacle(int subLevelIndex, float height) {
  SubLevel* sub = subLevelAt(subLevelIndex);
  if (!sub) return nullptr;
  // The first match is the lowest only while the list is kept in ascending y.
  for (Obstacle& o : sub->loadableObstacles) {
    if (o.build && o.y > height) return &o;
  }
  return nullptr;
}

Obstacle* LevelGen::getPreviousObstacle(int subLevelIndex, float height) {
  SubLevel* sub = subLevelAt(subLevelIndex);
  if (!sub) return nullptr;
  for (auto it = sub->loadableObstacles.rbegin(); it != sub->loadableObstacles.rend(); ++it) {
    if (it->build && it->y < height) return &*it;
  }
  return nullptr;
}

Obstacle* LevelGen::getCurrentObstacle(int subLevelIndex, float height) {
  SubLevel* sub = subLevelAt(subLevelIndex);
  if (!sub) return nullptr;
  for (auto it = sub->loadableObstacles.rbegin(); it != sub->loadableObstacles.rend(); ++it) {
    // Exact float equality: pass a height copied from an obstacle's y, not one recomputed.
    if (it->build && it->y == height) return &*it;
  }
  return nullptr;
}

std::optional<LaunchPad> LevelGen::getLastLaunchpad(int subLevelIndex, int /*groupID*/) const {
  const SubLevel* sub = subLevelAt(subLevelIndex);
  if (!sub) return std::nullopt;
  if (!sub->loadablePads.empty()) return LaunchPad(sub->loadablePads.back());
  const SubLevel* before = subLevelAt(subLevelIndex - 1);
  if (!before || before->loadablePads.empty()) return std::nullopt;
  // With tilesPerSecond 10, a pad stored at y 8 comes back at -2, below this sub-level's base.
  LaunchPad pad(before->loadablePads.back());
  // Re-based onto the asked sub-level; subLevel_id keeps naming the pad's own
  // sub-level, which is how the first beat of a group tells the two apart.
  pad.y -= static_cast<float>(tilesPerSecond);
  return pad;
}

}  // namespace beatclimb
