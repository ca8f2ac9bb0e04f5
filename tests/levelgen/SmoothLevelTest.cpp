/*
 * Builds small levels by hand, runs LevelGen::smoothLevel over them once and reads the outcome
 * back from the same Level. One sub-level stands for one second of the song. The tests check which
 * obstacles are dropped, turned deadly or put on which wall, and which gems and height extremes
 * follow from those left. All seconds go into the level before the pass runs, since the sides
 * carry on from one second to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "LevelGenTestSupport.h"

namespace {

using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::Obstacle;
using beatclimb::SubLevel;

// A sub-level as generateObstacles leaves it: obstacles evenly spaced, built.
SubLevel subLevel(int index, float density, int obstacles) {
  // With three obstacles the heights are 11/3, 22/3 and 11, and the ids count from 0 within the
  // second.
  SubLevel sub(density);
  for (int k = 1; k <= obstacles; ++k) {
    Obstacle o(static_cast<float>(k) * 11.0f / static_cast<float>(obstacles), 1, density);
    o.subLevel_ID = index;
    o.id = k - 1;
    sub.loadableObstacles.push_back(o);
  }
  return sub;
}

// Dropped obstacles stay in the vector with build false, so size() alone does not tell how many
// are left.
int placed(const SubLevel& sub) {
  int n = 0;
  for (const Obstacle& o : sub.loadableObstacles) n += o.build ? 1 : 0;
  return n;
}

TEST(SmoothLevelTest, FirstSecondIsNeverHazardousOrThinned) {
  Level level;
  for (int i = 0; i < 200; ++i) level.subLevels.push_back(subLevel(i, 3.0f, 3));
  LevelGen gen(0, level);
  gen.smoothLevel();
  for (const Obstacle& o : level.subLevels[0].loadableObstacles) {
    EXPECT_TRUE(o.build);
    EXPECT_FALSE(o.deadly);
  }
  EXPECT_EQ(level.subLevels[0].amountToDelete, 0);
  int deadly = 0;
  int dropped = 0;
  for (const SubLevel& sub : level.subLevels) {
    for (const Obstacle& o : sub.loadableObstacles) {
      deadly += o.deadly ? 1 : 0;
      dropped += o.build ? 0 : 1;
    }
  }
  EXPECT_GT(deadly, 0) << "the later seconds do get death cubes";
  EXPECT_GT(dropped, 0) << "and dense ones get thinned";
}

TEST(SmoothLevelTest, DenseSecondsKeepAtLeastOneObstacle) {
  Level level;
  // 1 + i % 3 gives 1, 2, 3, 1 and so on, a hundred seconds of each size. A lone obstacle must
  // survive, as count - 1 is then 0.
  for (int i = 0; i < 300; ++i) level.subLevels.push_back(subLevel(i, 3.0f, 1 + i % 3));
  LevelGen gen(0, level);
  gen.smoothLevel();
  bool someLostAllButOne = false;
  for (const SubLevel& sub : level.subLevels) {
    const int count = static_cast<int>(sub.loadableObstacles.size());
    EXPECT_GE(placed(sub), 1);
    EXPECT_EQ(sub.amountToDelete, count - placed(sub));
    EXPECT_LE(sub.amountToDelete, count - 1);
    someLostAllButOne |= count == 3 && placed(sub) == 1;
  }
  EXPECT_TRUE(someLostAllButOne) << "three obstacles may lose two";
}

TEST(SmoothLevelTest, OnlySecondsAboveTheDenseShareAreThinned) {
  Level level;
  for (int i = 0; i < 200; ++i) level.subLevels.push_back(subLevel(i, 2.5f, 3));  // 2.5 / 3 is below 0.85
  LevelGen gen(0, level);
  gen.smoothLevel();
  for (const SubLevel& sub : level.subLevels) EXPECT_EQ(placed(sub), 3);
}

TEST(SmoothLevelTest, SidesAlternateOverPlacedObstaclesAcrossSeconds) {
  Level level;
  level.subLevels.push_back(subLevel(0, 1.0f, 2));
  level.subLevels.push_back(subLevel(1, 1.0f, 1));
  level.subLevels.push_back(subLevel(2, 1.0f, 2));
  // If the dropped obstacle used up a turn, the last one would come out left and the sides would
  // read false, true, false, false.
  level.subLevels[2].loadableObstacles[0].build = false;  // an obstacle dropped earlier takes no side
  LevelGen gen(0, level);
  gen.smoothLevel();

  const std::vector<bool> expected = {false, true, false, true};  // left, right, left, right
  std::vector<bool> sides;
  std::vector<bool> gemSides;
  for (const SubLevel& sub : level.subLevels) {
    for (const Obstacle& o : sub.loadableObstacles) {
      if (o.build) sides.push_back(o.side);
    }
    for (const auto& gem : sub.loadableScores) gemSides.push_back(gem.side);
  }
  EXPECT_EQ(sides, expected);
  EXPECT_EQ(gemSides, expected) << "each gem starts on its obstacle's wall";
  EXPECT_EQ(gen.maxCollectableGems, 4);
  EXPECT_EQ(level.subLevels[2].loadableScores.size(), 1u);
}

TEST(SmoothLevelTest, GemsSitBesideAndAboveTheirObstacles) {
  Level level;
  for (float density : {0.5f, 1.0f, 2.0f, 3.0f}) {
    const int index = static_cast<int>(level.subLevels.size());
    level.subLevels.push_back(subLevel(index, density, 2));
  }
  LevelGen gen(0, level);
  gen.smoothLevel();
  int gems = 0;
  for (const SubLevel& sub : level.subLevels) {
    // g advances for placed obstacles only, which pairs the nth gem with the nth obstacle still
    // built.
    std::size_t g = 0;
    for (const Obstacle& o : sub.loadableObstacles) {
      if (!o.build) continue;
      ASSERT_LT(g, sub.loadableScores.size());
      const auto& gem = sub.loadableScores[g++];
      // The gem's lift is the density, but at least 1: an obstacle at 5.5 gets its gem at 6.5 with
      // density 0.5, and at 8.5 with density 3.
      EXPECT_FLOAT_EQ(gem.y, o.y + (o.density < 1.0f ? 1.0f : o.density)) << "density " << o.density;
      EXPECT_GE(gem.xOffset, 1.0f);
      EXPECT_LE(gem.xOffset, 4.0f);
    }
    EXPECT_EQ(g, sub.loadableScores.size()) << "one gem per placed obstacle";
    gems += static_cast<int>(g);
  }
  EXPECT_EQ(gen.maxCollectableGems, gems);
}

TEST(SmoothLevelTest, HighestAndLowestPointsSpanThePlacedObstacles) {
  Level level;
  // Second 0 is exempt from thinning, so all three obstacles count even at density 3.
  level.subLevels.push_back(subLevel(0, 3.0f, 3));
  level.subLevels.push_back(subLevel(1, 1.0f, 2));
  level.subLevels[1].loadableObstacles[0].build = false;
  level.subLevels[1].loadableObstacles[1].build = false;  // nothing placed: the empty extremes
  LevelGen gen(0, level);
  gen.smoothLevel();
  EXPECT_FLOAT_EQ(level.subLevels[0].lowestPoint, 11.0f / 3.0f);
  EXPECT_FLOAT_EQ(level.subLevels[0].highestPoint, 11.0f);
  // With nothing placed, lowest lies above highest, so code that uses the pair has to expect an
  // inverted range.
  EXPECT_EQ(level.subLevels[1].lowestPoint, std::numeric_limits<float>::max());
  EXPECT_EQ(level.subLevels[1].highestPoint, -std::numeric_limits<float>::max());
}

}  // namespace
