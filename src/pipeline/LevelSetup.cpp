#include "pipeline/LevelSetup.h"

#include <cmath>
#include <limits>

namespace beatclimb {

int LevelSetup::seedFor(const Level& level, float clipSeconds) {
  // The game's case: the level is new, so the seed is 0 whatever the clip.
  if (level.spectralFluxSamples.empty()) return 0;
  const float ratio = static_cast<float>(level.spectralFluxSamples.size()) / clipSeconds;
  // An empty clip would make this 0/0; converting NaN or an out-of-range value
  // to int is undefined, and any level made from such a clip is unusable anyway.
  if (!std::isfinite(ratio) || std::fabs(ratio) >= static_cast<float>(std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(ratio);
}

std::unique_ptr<LevelGen> LevelSetup::setLevel(Level& level, const std::vector<SpectralFluxInfo>& samples,
                                               const platform::AudioSource& source) {
  const float seconds = source.clip() ? source.clip()->length() : 0.0f;
  auto generator = std::make_unique<LevelGen>(seedFor(level, seconds), level);
  level.spectralFluxSamples = samples;
  level.levelSize = generator->getLevelSize();
  level.easteregg = generator->egg;
  // The pass order fixes the order of random draws, and so the level.
  generator->generateObstacles(source);
  generator->smoothLevel();
  generator->smoothLevitation();
  generator->generateLaunchPads();
  level.maxCollectableGems = generator->maxCollectableGems;
  return generator;
}

}  // namespace beatclimb
