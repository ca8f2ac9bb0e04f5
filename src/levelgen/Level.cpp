#include "levelgen/Level.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <utility>

#include "pipeline/References.h"

namespace beatclimb {
namespace {

// floor(value) as an int, capped at cap. NaN (0/0 from an empty clip at time 0)
// reads as 0; values beyond int's range saturate instead of being undefined.
int flooredIndex(float value, int cap) {
  if (std::isnan(value)) return cap < 0 ? cap : 0;
  const float floored = std::floor(value);
  if (floored >= static_cast<float>(cap)) return cap;
  if (floored <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(floored);
}

}  // namespace

// Component's own assignment is deleted (an attachment cannot be assigned),
// so these copy the data fields by hand; keep them in step with the fields.
Level& Level::operator=(const Level& other) {
  if (this == &other) return *this;
  easteregg = other.easteregg;
  levelSize = other.levelSize;
  spectralFluxSamples = other.spectralFluxSamples;
  subLevels = other.subLevels;
  maxCollectableGems = other.maxCollectableGems;
  clipLengthOverride = other.clipLengthOverride;
  return *this;
}

Level& Level::operator=(Level&& other) {
  if (this == &other) return *this;
  easteregg = std::move(other.easteregg);
  levelSize = other.levelSize;
  spectralFluxSamples = std::move(other.spectralFluxSamples);
  subLevels = std::move(other.subLevels);
  maxCollectableGems = other.maxCollectableGems;
  clipLengthOverride = other.clipLengthOverride;
  return *this;
}

float Level::clipLength() const {
  if (clipLengthOverride) return *clipLengthOverride;
  if (References::src && References::src->clip()) return References::src->clip()->length();
  return 0.0f;
}

int Level::GetIndexFromTime(float currentTime) const {
  const int n = static_cast<int>(spectralFluxSamples.size());
  const float framesPerSecond = static_cast<float>(n) / clipLength();
  return flooredIndex(framesPerSecond * currentTime, n - 1);
}

SubLevel& Level::returnSubLevel(float currentTime) {
  assert(!subLevels.empty() && "returnSubLevel on a level without sub-levels");
  const int s = static_cast<int>(subLevels.size());
  const int index = flooredIndex((currentTime / clipLength()) * static_cast<float>(s), s - 1);
  // A negative time has no sub-level; the first one is the only safe answer for
  // a call that must hand back a record.
  return subLevels[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

}  // namespace beatclimb
