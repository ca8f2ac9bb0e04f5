#include <gtest/gtest.h>

#include <vector>

#include "LevelGenTestSupport.h"

namespace {

using beatclimb::LaunchPad;
using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::Obstacle;
using beatclimb::SubLevel;
using levelgen_test::LogCapture;

struct ObstacleSpec {
  float y;
  bool side;
  int size = 1;
  bool deadly = false;
};

// A level cut into seconds by hand at S = 43 and 11 units per second, with the
// placed obstacles and sides smoothLevel would have left.
class LaunchFixture : public ::testing::Test {
 protected:
  void SetUp() override { reset(0); }

  void reset(int seed) {
    level = Level();
    gen = std::make_unique<LevelGen>(seed, level);
    gen->samplesPerSecond = 43;
    gen->tilesPerSecond = 11;
  }

  void addSubLevels(int count) {
    for (int i = 0; i < count; ++i) level.subLevels.emplace_back(1.0f);
  }

  Obstacle& addObstacle(int sub, ObstacleSpec spec) {
    auto& list = level.subLevels.at(static_cast<std::size_t>(sub)).loadableObstacles;
    Obstacle o(spec.y, spec.size, 1.0f);
    o.side = spec.side;
    o.deadly = spec.deadly;
    o.subLevel_ID = sub;
    o.id = static_cast<int>(list.size());
    list.push_back(o);
    return list.back();
  }

  // A pad an earlier group left in the sub-level.
  void addPad(int sub, float y, bool side, bool onObstacle) {
    LaunchPad pad;
    pad.y = y;
    pad.side = side;
    pad.isOnObstacle = onObstacle;
    pad.subLevel_id = sub;
    pad.group_id = 99;
    level.subLevels.at(static_cast<std::size_t>(sub)).loadablePads.push_back(pad);
  }

  std::vector<LaunchPad> padsOfGroup(int group) const {
    std::vector<LaunchPad> out;
    for (const SubLevel& sub : level.subLevels) {
      for (const LaunchPad& p : sub.loadablePads) {
        if (p.group_id == group) out.push_back(p);
      }
    }
    return out;
  }

  // Every pad sits in the list its subLevel_id names.
  void expectPadsFiled() const {
    for (std::size_t s = 0; s < level.subLevels.size(); ++s) {
      for (const LaunchPad& p : level.subLevels[s].loadablePads) EXPECT_EQ(p.subLevel_id, static_cast<int>(s));
    }
  }

  Level level;
  std::unique_ptr<LevelGen> gen;
};

// Beats 100, 108, 116, 124 start in sub-level 2, whose obstacles stand at 5.5
// and 11; the pad of the first beat draws its side, so the chain is checked
// over several seeds and its tip-standing branch must come up among them.
TEST_F(LaunchFixture, WorkedExample) {
  bool tipBranchSeen = false;
  for (int seed = 0; seed < 12; ++seed) {
    reset(seed);
    addSubLevels(5);
    for (int s : {0, 1, 4}) addObstacle(s, {11.0f, false, 2, true});
    addObstacle(2, {5.5f, false, 2, true});
    addObstacle(2, {11.0f, true, 3, false});
    addObstacle(3, {5.5f, true, 1, true});
    addObstacle(3, {11.0f, false, 3, true});
    gen->launchTimes = {{100, 108, 116, 124}};
    LogCapture log;
    gen->generateLaunchPads();

    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "LAUNCH 1");
    EXPECT_EQ(log.lines[1], "LCH 4");  // then a "BOT" for each pad put under an obstacle
    const auto& pads = level.subLevels[2].loadablePads;
    ASSERT_EQ(pads.size(), 4u) << "seed " << seed;
    for (int j = 0; j < 4; ++j) {
      const LaunchPad& p = pads[static_cast<std::size_t>(j)];
      EXPECT_EQ(p.id, j);
      EXPECT_EQ(p.group_id, 0);
      EXPECT_EQ(p.subLevel_id, 2);
      EXPECT_EQ(p.direction, beatclimb::PadDirection{});
      EXPECT_EQ(p.target_id, 0);
      EXPECT_FLOAT_EQ(p.jumpTime, j < 3 ? 8.0f / 43.0f : 0.0f);
    }
    EXPECT_GE(pads[0].y, 0.0f);
    EXPECT_LE(pads[0].y, 2.75f);
    EXPECT_EQ(pads[0].xOffset, 1.0f);
    EXPECT_FALSE(pads[0].isOnObstacle);
    for (const Obstacle& o : level.subLevels[3].loadableObstacles)
      EXPECT_FALSE(o.deadly) << "the second after the chain";
    EXPECT_TRUE(level.subLevels[4].loadableObstacles[0].deadly);
    EXPECT_TRUE(level.subLevels[1].loadableObstacles[0].deadly);

    if (pads[0].side == false) continue;  // same wall as the obstacle at 5.5: not the tip branch
    tipBranchSeen = true;
    EXPECT_EQ(pads[1].y, 5.5f);
    EXPECT_EQ(pads[1].xOffset, 3.0f) << "size + 1";
    EXPECT_TRUE(pads[1].isOnObstacle);
    EXPECT_FALSE(pads[1].side);
    EXPECT_EQ(pads[1].obstacle_id, 0);
    EXPECT_FALSE(level.subLevels[2].loadableObstacles[0].deadly) << "a pad stands on it";
    EXPECT_GE(pads[2].y, 8.0f);
    EXPECT_LE(pads[2].y, 9.0f);
    EXPECT_EQ(pads[2].xOffset, 1.0f);
    EXPECT_TRUE(pads[2].side) << "opposite the pad on the tip";
    EXPECT_FALSE(pads[2].isOnObstacle);
  }
  EXPECT_TRUE(tipBranchSeen);
}

struct PlacementCase {
  const char* name;
  float lastY;
  bool lastSide;
  bool lastOnObstacle;
  ObstacleSpec next;
  float yMin, yMax;
  float xOffset;
  bool side;
  bool onObstacle;
  int obstacleId;  // 1 is the next obstacle, 0 none
  bool deadlyAfter;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PadPlacementTest : public LaunchFixture, public ::testing::WithParamInterface<PlacementCase> {};

// The group's first beat falls in a sub-level that already holds an earlier
// pad, so it gets no pad and its second beat is placed from that pad: the
// placement case is fixed by the earlier pad and the next obstacle alone.
TEST_P(PadPlacementTest, SecondBeatFollowsTheEarlierPad) {
  const PlacementCase& c = GetParam();
  addSubLevels(3);
  addObstacle(0, {11.0f, true});
  addObstacle(1, {1.0f, !c.next.side});  // below the earlier pad: never the next one
  addObstacle(1, c.next);
  addObstacle(2, {11.0f, true, 1, true});
  addPad(1, c.lastY, c.lastSide, c.lastOnObstacle);
  gen->launchTimes = {{50, 58}};
  gen->generateLaunchPads();

  EXPECT_EQ(padsOfGroup(0).size(), 1u) << "no pad for the first beat";
  const auto& pads = level.subLevels[1].loadablePads;
  ASSERT_EQ(pads.size(), 2u);
  const LaunchPad& p = pads[1];
  EXPECT_EQ(p.id, 1);
  EXPECT_EQ(p.group_id, 0);
  EXPECT_EQ(p.jumpTime, 0.0f) << "the group's last beat";
  EXPECT_GE(p.y, c.yMin);
  EXPECT_LE(p.y, c.yMax);
  EXPECT_EQ(p.xOffset, c.xOffset);
  EXPECT_EQ(p.side, c.side);
  EXPECT_EQ(p.isOnObstacle, c.onObstacle);
  EXPECT_EQ(p.obstacle_id, c.obstacleId);
  EXPECT_EQ(level.subLevels[1].loadableObstacles[1].deadly, c.deadlyAfter);
  EXPECT_FALSE(level.subLevels[2].loadableObstacles[0].deadly) << "the second after the group's last pad";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadPlacementTest,
    ::testing::Values(
        // A: from a pad on an obstacle, hang 2 to 3 below the next one, opposite wall.
        PlacementCase{
            "A_below_next", 2.0f, true, true, {8.0f, false, 2, true}, 5.0f, 6.0f, 1.0f, false, false, 0, true},
        // B1: same wall and the next obstacle less than a unit up: a unit above the pad.
        PlacementCase{
            "B1_above_last", 2.0f, true, false, {2.5f, true, 2, true}, 3.0f, 3.0f, 0.0f, false, false, 1, true},
        // C: opposite walls: on the tip of the next obstacle, which stops being deadly.
        PlacementCase{"C_on_tip", 2.0f, false, false, {6.0f, true, 2, true}, 6.0f, 6.0f, 3.0f, true, true, 1, false},
        PlacementCase{
            "C_on_tip_size3", 2.0f, true, false, {9.0f, false, 3, false}, 9.0f, 9.0f, 4.0f, false, true, 1, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct SameWallCase {
  const char* name;
  float nextY;  // the earlier pad stands at 2 on the right wall, the next obstacle on the same wall
  bool expectBelowNext, expectAboveLast, expectBetween;
};

void PrintTo(const SameWallCase& c, std::ostream* os) { *os << c.name; }

class SameWallTest : public LaunchFixture, public ::testing::WithParamInterface<SameWallCase> {};

// Case B draws where the pad goes; many groups, each in its own second with
// the same geometry and obstacle sizes 1, 2, 3 in turn, show every outcome
// obeying its rule.
TEST_P(SameWallTest, PadsBetweenEarlierPadAndNextObstacleOnTheSameWall) {
  const float nextY = GetParam().nextY;
  constexpr int kGroups = 90;
  addSubLevels(2 * kGroups + 1);
  for (int g = 0; g < kGroups; ++g) {
    const int s = 2 * g + 1;
    addObstacle(s, {1.0f, false});
    addObstacle(s, {nextY, true, 1 + g % 3, true});
    addPad(s, 2.0f, true, false);
    gen->launchTimes.push_back({s * 43 + 5, s * 43 + 13});
  }
  LogCapture log;
  gen->generateLaunchPads();

  int aboveLast = 0, belowNext = 0, between = 0;
  bool belowNextOfSize[4] = {};
  for (int g = 0; g < kGroups; ++g) {
    const SubLevel& sub = level.subLevels[static_cast<std::size_t>(2 * g + 1)];
    ASSERT_EQ(sub.loadablePads.size(), 2u);
    const LaunchPad& p = sub.loadablePads[1];
    const Obstacle& next = sub.loadableObstacles[1];
    if (p.y == 3.0f && nextY - 1.0f != 3.0f) {  // B1: a unit above the earlier pad
      ++aboveLast;
      EXPECT_EQ(p.xOffset, 0.0f);
      EXPECT_FALSE(p.side);
      EXPECT_EQ(p.obstacle_id, 1);
      EXPECT_TRUE(next.deadly);
    } else if (p.y == nextY - 1.0f) {  // B2: a unit under the next obstacle
      ++belowNext;
      belowNextOfSize[next.size] = true;
      EXPECT_FALSE(next.deadly) << "the player is flung up under it";
      EXPECT_EQ(p.obstacle_id, 1);
      if (next.size >= 2) {
        EXPECT_EQ(p.xOffset, 2.0f) << "size " << next.size;
        EXPECT_TRUE(p.side) << "under a long obstacle, on its own wall";
      } else {
        EXPECT_EQ(p.xOffset, 1.0f);
        EXPECT_FALSE(p.side) << "under a short obstacle, on the other wall";
      }
    } else {  // B3: anywhere in between
      ++between;
      EXPECT_GT(p.y, 3.0f);
      EXPECT_LT(p.y, nextY - 1.0f);
      EXPECT_EQ(p.xOffset, 1.0f);
      EXPECT_FALSE(p.side);
      EXPECT_EQ(p.obstacle_id, 0);
      EXPECT_TRUE(next.deadly);
    }
    EXPECT_FALSE(p.isOnObstacle);
  }
  EXPECT_EQ(log.count("BOT"), belowNext);
  EXPECT_EQ(aboveLast > 0, GetParam().expectAboveLast);
  EXPECT_EQ(belowNext > 0, GetParam().expectBelowNext);
  if (GetParam().expectBelowNext) {
    EXPECT_TRUE(belowNextOfSize[1] && belowNextOfSize[2] && belowNextOfSize[3]) << "every obstacle size came up";
  }
  EXPECT_EQ(between > 0, GetParam().expectBetween);
}

INSTANTIATE_TEST_SUITE_P(Geometries, SameWallTest,
                         ::testing::Values(SameWallCase{"gap_1_5", 3.5f, true, true, false},
                                           SameWallCase{"gap_6", 8.0f, true, true, true}),
                         [](const ::testing::TestParamInfo<SameWallCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LaunchFixture, FirstBeatInASecondHoldingAnEarlierPadGetsNoPad) {
  addSubLevels(6);
  for (int s = 0; s < 6; ++s) {
    addObstacle(s, {11.0f / 3.0f, s % 2 == 0});
    addObstacle(s, {22.0f / 3.0f, s % 2 != 0});
    addObstacle(s, {11.0f, s % 2 == 0});
  }
  gen->launchTimes = {{90, 95, 100, 105}, {110, 115, 120, 125}};  // both start in second 2
  gen->generateLaunchPads();
  const auto first = padsOfGroup(0);
  const auto second = padsOfGroup(1);
  ASSERT_EQ(first.size(), 4u);
  ASSERT_EQ(second.size(), 3u);
  for (std::size_t k = 0; k < second.size(); ++k) EXPECT_EQ(second[k].id, static_cast<int>(k) + 1);
  expectPadsFiled();
}

TEST_F(LaunchFixture, FirstBeatAfterPadsOnlyInThePreviousSecondIsPlacedFresh) {
  addSubLevels(4);
  for (int k = 1; k <= 6; ++k) addObstacle(1, {3.0f * static_cast<float>(k), k % 2 == 0});  // tall enough for a chain
  addObstacle(2, {4.0f, true});
  addObstacle(2, {8.0f, false});
  addObstacle(3, {11.0f, true});
  gen->launchTimes = {{50, 55, 60, 65}, {100, 105, 110, 115}};
  gen->generateLaunchPads();
  ASSERT_EQ(level.subLevels[1].loadablePads.size(), 4u) << "the first chain stays in second 1";
  const auto& pads = level.subLevels[2].loadablePads;
  ASSERT_FALSE(pads.empty());
  EXPECT_EQ(pads[0].group_id, 1);
  EXPECT_EQ(pads[0].id, 0);
  EXPECT_LE(pads[0].y, 2.0f) << "at most half-way up the lowest obstacle of second 2";
  expectPadsFiled();
}

TEST_F(LaunchFixture, ChainMovesOnToTheNextSecond) {
  addSubLevels(5);
  addObstacle(2, {1.0f, false});
  addObstacle(3, {4.0f, true});
  addObstacle(3, {8.0f, false});
  addObstacle(4, {5.0f, true, 2, true});
  gen->launchTimes = {{90, 95, 100, 105}};
  gen->generateLaunchPads();
  const auto pads = padsOfGroup(0);
  ASSERT_EQ(pads.size(), 4u);
  EXPECT_EQ(pads[0].subLevel_id, 2);
  EXPECT_EQ(pads[2].subLevel_id, 3);
  EXPECT_EQ(pads[3].subLevel_id, 3);
  EXPECT_EQ(level.subLevels[3].loadablePads.size(), 2u);
  EXPECT_FALSE(level.subLevels[4].loadableObstacles[0].deadly) << "cleared after the second the chain ended in";
  expectPadsFiled();
}

// Above the last placed obstacle of the last second there is nothing to aim
// at: the group ends at that beat and the next group is still handled.
TEST_F(LaunchFixture, GroupEndsWhenTheLevelRunsOutOfObstacles) {
  addSubLevels(3);
  addObstacle(0, {11.0f, true});
  addObstacle(1, {11.0f, false});
  addObstacle(2, {1.0f, false});
  gen->launchTimes = {{90, 95, 100, 105}, {110, 115, 120, 125}, {2000, 2005, 2010, 2015}};
  LogCapture log;
  gen->generateLaunchPads();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"LAUNCH 3", "LCH 4", "LCH 4", "LCH 4"}));
  EXPECT_EQ(padsOfGroup(0).size(), 2u) << "the first beat's pad and one above the obstacle";
  EXPECT_TRUE(padsOfGroup(1).empty()) << "starts where the first chain already left a pad, then runs out";
  EXPECT_TRUE(padsOfGroup(2).empty()) << "starts past the level";
  expectPadsFiled();
}

TEST_F(LaunchFixture, NoGroupsLogsTheCountOnly) {
  addSubLevels(2);
  LogCapture log;
  gen->generateLaunchPads();
  EXPECT_EQ(log.lines, std::vector<std::string>{"LAUNCH 0"});
}

}  // namespace
