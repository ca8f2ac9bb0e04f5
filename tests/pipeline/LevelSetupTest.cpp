#include "pipeline/LevelSetup.h"

#include <gtest/gtest.h>

#include <limits>

namespace beatclimb {
namespace {

TEST(LevelSetupSeed, IsTheRecordCountPerSecondOfTheLevelBeingFilled) {
  Level fresh;
  Level filled;
  filled.spectralFluxSamples.resize(430);
  const struct {
    const Level* level;
    float seconds;
    int seed;
  } cases[] = {
      {&fresh, 200.0f, 0},   // the game's case: the level is always new
      {&filled, 10.0f, 43},
      {&filled, 9.9f, 43},   // truncated
      {&fresh, 0.0f, 0},     // 0 / 0 from an empty clip
      {&filled, 0.0f, 0},    // infinite
      {&filled, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelSetup::seedFor(*c.level, c.seconds), c.seed) << c.level->spectralFluxSamples.size() << " / " << c.seconds;
  }
}

}  // namespace
}  // namespace beatclimb
