// Placing the level: the first build, pads that follow the obstacles'
// walls, pad facings and links, pool reuse, and when building stops.
#include <gtest/gtest.h>

#include "WorldScene.h"

namespace {

using beatclimb::LaunchPad;
using beatclimb::LaunchPadController;
using beatclimb::LevelBuilder;
using beatclimb::PadDirection;
using beatclimb::PlayerController;
using beatclimb::References;
using world_test::emptyLevel;
using world_test::obstacle;
using world_test::WorldScene;

float xOf(const platform::GameObject* o) { return o->transform().position().x; }
float yOf(const platform::GameObject* o) { return o->transform().position().y; }

TEST(LevelBuilder, TheFirstBuildStartsAtHeightZeroOnTheLeftWallAndStartsTheMusic) {
  WorldScene s;
  beatclimb::Level level = emptyLevel(10);
  beatclimb::SubLevel& first = level.subLevels[0];
  first.loadableObstacles = {obstacle(1, 2, true, 0, 0), obstacle(4, 1, false, 0, 1)};
  first.loadableScores = {{1.5f, 1, true, false}, {2, 4, false, true}};
  LevelBuilder& b = s.builder(level, 10);
  b.levelOffset = 0.5f;
  s.steps(6);

  // Walls three times the level's size tall, centred half way up.
  const float wallHeight = static_cast<float>(level.levelSize * 3);
  const auto walls = WorldScene::placed(b, "l_wall");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(xOf(walls[0]), -4);
  EXPECT_EQ(yOf(walls[0]), wallHeight / 2);
  EXPECT_EQ(walls[0]->transform().localScale().y, wallHeight);
  EXPECT_EQ(xOf(WorldScene::placed(b, "r_wall")[0]), 4);

  // First obstacle on the left wall at its own height (plus the offset),
  // two tiles ending in the left tip; the second on the right wall.
  const auto bases = WorldScene::placed(b, "empty");
  ASSERT_EQ(bases.size(), 2u);
  EXPECT_EQ(xOf(bases[0]), -4);
  EXPECT_EQ(yOf(bases[0]), 1.5f);
  EXPECT_EQ(xOf(WorldScene::placed(b, "obstacle")[0]), -3);
  EXPECT_EQ(xOf(WorldScene::placed(b, "obstacle_left")[0]), -2);
  EXPECT_EQ(xOf(WorldScene::placed(b, "obstacle_right")[0]), 3);
  EXPECT_EQ(yOf(bases[1]), 4.5f);
  EXPECT_EQ(b.lastObstacleH, 4) << "without the offset";
  EXPECT_TRUE(b.lastSide == false) << "the side after two obstacles";

  // Gems take the obstacles' walls in turn, with no offset; the second is a note gem.
  const auto gems = WorldScene::placed(b, "scores");
  ASSERT_EQ(gems.size(), 2u);
  EXPECT_EQ(xOf(gems[0]), 1.5f - 4);
  EXPECT_EQ(yOf(gems[0]), 1);
  EXPECT_EQ(xOf(gems[1]), 4 - 2.0f);
  EXPECT_TRUE(gems[1]->getComponent<beatclimb::PointCollision>()->isNoteGem);

  EXPECT_TRUE(b.canBuild);
  ASSERT_TRUE(b.lastSub.has_value());
  EXPECT_TRUE(References::src->isPlaying());
  EXPECT_FLOAT_EQ(References::src->volume(), References::inGameVolume);
}

// One second whose generator put the first obstacle on the right wall and
// its pad by that wall.
beatclimb::Level rightFirstLevel() {
  beatclimb::Level level = emptyLevel(10);
  beatclimb::SubLevel& sub = level.subLevels[0];
  sub.loadableObstacles = {obstacle(1, 1, true, 0, 0), obstacle(3, 1, false, 0, 1)};
  LaunchPad pad(1, 2, PadDirection{}, 0, 0);
  pad.side = true;
  sub.loadablePads = {pad};
  return level;
}

platform::GameObject* newestPad(LevelBuilder& b) { return b.lastPlacedLaunchPad.get(); }

TEST(LevelBuilder, PadsFollowTheObstaclesToTheOtherWallsAlsoWhenASecondIsBuiltAgain) {
  WorldScene s;
  LevelBuilder& b = s.builder(rightFirstLevel(), 10);
  s.steps(5);
  // Built from the left wall: the obstacles are mirrored, and so is the pad.
  ASSERT_NE(newestPad(b), nullptr);
  EXPECT_EQ(xOf(newestPad(b)), -4 + 1.0f);

  // The same second again, from the right wall as generated: the pad goes
  // back to the right, although the first build stored the sides it used.
  b.startRoutine(b.buildSubLevel(0, 20, true));
  s.steps(5);
  EXPECT_EQ(yOf(newestPad(b)), 22);
  EXPECT_EQ(xOf(newestPad(b)), 4 - 1.0f);
  EXPECT_TRUE(b.level->subLevels[0].loadableObstacles[0].side) << "the side last built is stored";

  b.startRoutine(b.buildSubLevel(0, 40, false));
  s.steps(5);
  EXPECT_EQ(xOf(newestPad(b)), -4 + 1.0f);
}

struct FacingCase {
  const char* name;
  float xOffset;
  bool onObstacle;
  float padY;  // the reference obstacle stands at y = 2
  bool padWallRight;
  PadDirection facing;
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class PadFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(PadFacing, FollowsTheOffsetTheObstacleAndTheWall) {
  const FacingCase& k = GetParam();
  WorldScene s;
  beatclimb::Level level = emptyLevel(10);
  beatclimb::SubLevel& sub = level.subLevels[0];
  sub.loadableObstacles = {obstacle(2, 3, false, 0, 0)};
  LaunchPad pad(k.xOffset, k.padY, PadDirection{}, 0, 0);
  pad.side = k.padWallRight;
  pad.isOnObstacle = k.onObstacle;
  sub.loadablePads = {pad};
  LevelBuilder& b = s.builder(level, 10);
  s.steps(4);
  platform::GameObject* placed = newestPad(b);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getComponent<LaunchPadController>()->direction, k.facing);
  EXPECT_EQ(xOf(placed), k.padWallRight ? 4 - k.xOffset : k.xOffset - 4);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, PadFacing,
    ::testing::Values(FacingCase{"on_the_wall_line_down", 0, false, 5, false, PadDirection::Down},
                      FacingCase{"one_in_faces_right_on_the_left", 1, false, 5, false, PadDirection::Right},
                      FacingCase{"one_in_faces_left_on_the_right", 1, false, 5, true, PadDirection::Left},
                      FacingCase{"two_in_level_with_the_obstacle", 2, false, 2, false, PadDirection::Right},
                      FacingCase{"two_in_below_the_obstacle", 2, false, 1, true, PadDirection::Left},
                      FacingCase{"two_in_above_the_obstacle_up", 2, false, 2.5f, false, PadDirection::Up},
                      FacingCase{"on_an_obstacle_sideways", 4, true, 2.5f, false, PadDirection::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelBuilder, AChainsLastPadGetsAQuarterSecondAndAimsAcrossUnlessTheNextPadFollows) {
  WorldScene s;
  LevelBuilder& b = s.builder(emptyLevel(10), 10);
  s.steps(1);
  const platform::ObjectRef first = b.PlaceLaunchPad(1, 10, false, PadDirection::Right, 0, {}, 0.4f);
  const platform::ObjectRef last = b.PlaceLaunchPad(2, 12, false, PadDirection::Up, 1, first, 0);
  auto* a = first->getComponent<LaunchPadController>();
  auto* z = last->getComponent<LaunchPadController>();
  EXPECT_FLOAT_EQ(a->jumpTime, 0.4f);
  EXPECT_EQ(a->target.x, -2) << "linked to the next pad of its chain";
  EXPECT_EQ(a->target.y, 12);
  EXPECT_FLOAT_EQ(z->jumpTime, 0.25f);
  EXPECT_EQ(z->target.x, 4) << "the opposite wall line at its own height";
  EXPECT_EQ(z->target.y, 12);
  EXPECT_EQ(z->direction, PadDirection::Up);

  // A pad of another chain after it leaves its target alone.
  b.PlaceLaunchPad(1, 14, true, PadDirection::Left, 0, last, 0.3f);
  EXPECT_EQ(z->target.x, 4);
}

TEST(LevelBuilder, TheDeathCubeAfterTheLastOfThePoolMovesTheFirst) {
  WorldScene s;
  world_test::PoolSizes sizes;
  sizes.deathCubes = 2;
  LevelBuilder& b = s.builder(emptyLevel(10), 10, sizes);
  s.steps(1);
  const platform::ObjectRef firstCube = b.poolDictionary.at("death_cube").front();
  b.PlaceObstacle(3, false, 1, true);
  b.PlaceObstacle(2, true, 2, true);
  EXPECT_EQ(xOf(firstCube.get()), -3) << "one unit in from the left wall";
  EXPECT_EQ(firstCube->layer(), LevelBuilder::kDeathCubeLayerLeft);
  b.PlaceObstacle(1, true, 3, true);
  EXPECT_EQ(xOf(firstCube.get()), 3);
  EXPECT_EQ(yOf(firstCube.get()), 3);
  EXPECT_EQ(firstCube->layer(), LevelBuilder::kDeathCubeLayerRight);
  auto* controller = firstCube->getComponent<beatclimb::DeathCubeManipulator>();
  EXPECT_TRUE(controller->side) << "the controller taken is the one on the cube taken";
  EXPECT_GE(controller->peerIndex, 0);
  EXPECT_LT(controller->peerIndex, 8);
  EXPECT_TRUE(WorldScene::placed(b, "obstacle").empty()) << "nothing but the cube for a deadly obstacle";
}

// A build that finds no sub-level built yet spaces the next one by the
// current density alone.
TEST(LevelBuilder, ABuildBeforeAnySubLevelWasBuiltUsesTheCurrentDensity) {
  WorldScene s;
  beatclimb::Level level = emptyLevel(10);
  for (beatclimb::SubLevel& sub : level.subLevels) {
    sub.density = 2;
    sub.loadableObstacles = {obstacle(1, 1, false, 0, 0), obstacle(2, 1, true, 0, 1)};
  }
  LevelBuilder& b = s.builder(level, 10);
  platform::GameObject& climber = s.world().createObject("Climber");
  b.player = climber.addComponent<beatclimb::PlayerController>();
  s.steps(1);
  b.stopAllRoutines();  // the first build never finishes
  b.canBuild = true;
  ASSERT_FALSE(b.lastSub.has_value());
  const float top = b.lastObstacleH;
  s.steps(1);
  ASSERT_FALSE(b.canBuild) << "a build started";
  const float gap = (static_cast<float>(level.levelSize) / 10) / 2 + 0.5f;
  EXPECT_FLOAT_EQ(b.lastObstacleH, top + gap + 1);
}

// The next second is built once the character is within 30 units of the
// last obstacle: the second 3 s ahead of the music, spaced by the mean of
// the last built and the current densities. Sub-level i holds one obstacle
// at y = 0.1 (i + 1), which tells the seconds apart.
TEST(LevelBuilder, BuildsTheSecondAheadWhenTheCharacterComesWithinReach) {
  WorldScene s;
  beatclimb::Level level = emptyLevel(10);
  for (std::size_t i = 0; i < level.subLevels.size(); ++i)
    level.subLevels[i].loadableObstacles = {obstacle(0.1f * static_cast<float>(i + 1), 1, false, 0, 0)};
  level.subLevels[1].density = 3;  // the second playing when the build starts
  LevelBuilder& b = s.builder(level, 10);
  platform::GameObject& climber = s.world().createObject("Climber");
  climber.transform().setPosition({0, -1000, 0});
  auto& player = climber.addComponent<PlayerController>();
  b.player = player;
  platform::GameObject& menuObject = s.world().createObject("Menu");
  auto& menu = menuObject.addComponent<beatclimb::LevelMenuHandler>();
  menu.setEnabled(false);  // only its end screen is read here
  platform::GameObject& endScreen = s.world().createObject("EndScreen");
  endScreen.setActive(false);
  menu.endGameMenu = endScreen;
  b.menu = menu;

  while (References::currentSongTime < 1.5f) s.steps(1);
  ASSERT_TRUE(b.canBuild);
  ASSERT_FLOAT_EQ(b.lastObstacleH, 0.1f) << "only the first second, built at 0";
  const auto reach = [&](float below) { climber.transform().setPosition({0, b.lastObstacleH - 30 - below, 0}); };

  reach(0.01f);
  s.steps(1);
  EXPECT_TRUE(b.canBuild) << "just out of reach";
  EXPECT_FLOAT_EQ(b.lastObstacleH, 0.1f);

  reach(0);
  s.steps(1);
  ASSERT_FALSE(b.canBuild) << "at the edge of reach a build starts";
  const float t = References::currentSongTime;
  const int second = static_cast<int>(t + 3);
  ASSERT_EQ(second, 4);
  const float size = static_cast<float>(level.levelSize);
  const float height = 0.1f + (size / 10) / ((1 + 3) * 0.5f) + 0.5f;
  s.steps(3);
  ASSERT_TRUE(b.canBuild);
  ASSERT_TRUE(b.lastSub.has_value());
  EXPECT_FLOAT_EQ(b.lastSub->loadableObstacles[0].y, 0.5f) << "the second at t + 3";
  EXPECT_FLOAT_EQ(b.lastObstacleH, height + 0.5f);
  EXPECT_FLOAT_EQ(yOf(WorldScene::placed(b, "empty").back()), height + 0.5f);

  // Nothing while the character is dead, nor behind the end screen.
  const float top = b.lastObstacleH;
  reach(-1);
  player.isDead = true;
  s.steps(3);
  EXPECT_TRUE(b.canBuild);
  EXPECT_EQ(b.lastObstacleH, top);
  player.isDead = false;
  endScreen.setActive(true);
  s.steps(3);
  EXPECT_TRUE(b.canBuild);
  EXPECT_EQ(b.lastObstacleH, top);
  endScreen.setActive(false);
  s.steps(1);
  EXPECT_FALSE(b.canBuild) << "and again once neither holds";
}

TEST(LevelBuilder, NothingIsBuiltAfterTheSongHasEnded) {
  WorldScene s;
  constexpr int kSeconds = 5;
  beatclimb::Level level = emptyLevel(kSeconds);
  for (beatclimb::SubLevel& sub : level.subLevels) sub.loadableObstacles = {obstacle(1, 1, false, 0, 0)};
  LevelBuilder& b = s.builder(level, kSeconds);
  platform::GameObject& climber = s.world().createObject("Climber");
  climber.transform().setPosition({0, 1e6f, 0});  // always within reach of the top
  b.player = climber.addComponent<beatclimb::PlayerController>();

  platform::AudioSource& music = *References::src;
  float topAtEnd = -1;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    if (!music.isPlaying() && References::currentSongTime > 1) {
      // As the run controller does behind the end screen: the song again from 0.
      if (topAtEnd < 0) topAtEnd = b.lastObstacleH;
      music.setTime(0);
      music.play();
    }
    s.steps(1);
  }
  ASSERT_GT(topAtEnd, 50) << "it kept building while the song played";
  EXPECT_EQ(b.lastObstacleH, topAtEnd);
  EXPECT_GT(References::currentSongTime, kSeconds + 2) << "the clock does not follow the replay back to 0";
}

TEST(LevelBuilder, WithoutTheMusicPlayerOrItsLevelGoesBackToTheMenuAndPlacesNothing) {
  for (const bool musicPlayer : {false, true}) {
    WorldScene s;
    if (musicPlayer) s.musicPlayer(10);  // a song, but no level prepared for it
    s.run.registerScene(0, [](platform::Scene& scene) { scene.createObject("Menu"); });
    platform::GameObject& o = s.world().createObject("LevelBuilder");
    auto& b = o.addComponent<LevelBuilder>();
    b.pools = s.pools();
    s.steps(1);
    EXPECT_EQ(s.run.engine().scenes().activeSceneIndex(), 0) << musicPlayer;
    EXPECT_NE(s.world().find("Menu"), nullptr) << musicPlayer;
    if (musicPlayer) {
      EXPECT_FALSE(References::src->isPlaying());
    }
  }
}

}  // namespace
