/*
 * Checks how the generator finds what lies near a height: the next, previous and current obstacle
 * of a sub-level, and the last launch pad of a second or of the one before it. The obstacle tests
 * share a fixture with one hand-built sub-level, while the pad test builds its own level of four.
 * Obstacle lookups hand back pointers into the level; the pad lookup hands back a copy.
 */
#include <gtest/gtest.h>

#include "LevelGenTestSupport.h"

namespace {

using beatclimb::LaunchPad;
using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::Obstacle;
using beatclimb::SubLevel;

class LookupFixture : public ::testing::Test {
 protected:
  LookupFixture() {
    SubLevel sub(1.0f);
    for (float y : {2.0f, 4.0f, 6.0f, 8.0f}) {
      Obstacle o(y, 1, 1.0f);
      // The id is the index in the list, so the dropped obstacle at 4 still takes id 1 and the one
      // at 6 gets id 2.
      o.id = static_cast<int>(sub.loadableObstacles.size());
      sub.loadableObstacles.push_back(o);
    }
    sub.loadableObstacles[1].build = false;  // dropped: invisible to every lookup
    // push_back copies sub, so the build flag has to be cleared before this line to reach the
    // level.
    level.subLevels.push_back(sub);
  }

  // y of the obstacle found, or -1 for none.
  static float yOf(const Obstacle* o) { return o ? o->y : -1.0f; }

  // Declared before gen, so it is constructed before gen takes it and destroyed after gen.
  Level level;
  LevelGen gen{0, level};
};

TEST_F(LookupFixture, ObstacleLookupsSkipDroppedObstacles) {
  // Next and previous are strict: at height 2 the next is 6, because 2 itself does not count and 4
  // is dropped, and there is no previous.
  struct Case {
    float height;
    float next, previous, current;
  };
  const Case cases[] = {
      {-1.0f, 2.0f, -1.0f, -1.0f}, {2.0f, 6.0f, -1.0f, 2.0f}, {3.0f, 6.0f, 2.0f, -1.0f}, {4.0f, 6.0f, 2.0f, -1.0f},
      {5.0f, 6.0f, 2.0f, -1.0f},   {6.0f, 8.0f, 2.0f, 6.0f},  {8.0f, -1.0f, 6.0f, 8.0f}, {9.0f, -1.0f, 8.0f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yOf(gen.getNextObstacle(0, c.height)), c.next) << "next above " << c.height;
    EXPECT_EQ(yOf(gen.getPreviousObstacle(0, c.height)), c.previous) << "previous below " << c.height;
    EXPECT_EQ(yOf(gen.getCurrentObstacle(0, c.height)), c.current) << "current at " << c.height;
  }
}

TEST_F(LookupFixture, ObstacleLookupsReturnTheStoredRecords) {
  Obstacle* next = gen.getNextObstacle(0, 5.0f);
  ASSERT_NE(next, nullptr);
  next->deadly = true;
  EXPECT_TRUE(level.subLevels[0].loadableObstacles[2].deadly);
  EXPECT_EQ(gen.getNextObstacle(1, 0.0f), nullptr) << "no such sub-level";
  EXPECT_EQ(gen.getPreviousObstacle(-1, 9.0f), nullptr);
  EXPECT_EQ(gen.getCurrentObstacle(7, 2.0f), nullptr);
}

TEST(LastLaunchpadTest, FallsBackToThePreviousSecondRebased) {
  Level level;
  for (int i = 0; i < 4; ++i) level.subLevels.emplace_back(1.0f);
  LevelGen gen(0, level);
  gen.tilesPerSecond = 11;
  LaunchPad first(1.0f, 2.0f, {}, 0, 0);
  LaunchPad second(1.0f, 7.5f, {}, 1, 0);
  second.subLevel_id = 1;
  second.jumpTime = 0.25f;
  level.subLevels[1].loadablePads = {first, second};

  EXPECT_FALSE(gen.getLastLaunchpad(0, 0)) << "the first second has nothing before it";

  std::optional<LaunchPad> own = gen.getLastLaunchpad(1, 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->y, 7.5f);
  EXPECT_EQ(own->jumpTime, 0.25f);
  own->y = 100.0f;
  EXPECT_EQ(level.subLevels[1].loadablePads[1].y, 7.5f) << "a copy, not the record";

  // A pad at 7.5 in second 1 lies at 7.5 - 11 = -3.5 when measured from the start of second 2.
  const std::optional<LaunchPad> carried = gen.getLastLaunchpad(2, 5);
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->y, 7.5f - 11.0f);
  EXPECT_EQ(carried->subLevel_id, 1) << "still names the sub-level that holds it";
  EXPECT_EQ(carried->id, 1);

  // Second 2 holds no pads, and the search does not go on from there to the pads of second 1.
  EXPECT_FALSE(gen.getLastLaunchpad(3, 0)) << "only one second back";
  EXPECT_FALSE(gen.getLastLaunchpad(4, 0)) << "past the level";
}

}  // namespace
