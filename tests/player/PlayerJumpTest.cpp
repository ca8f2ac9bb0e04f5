// Jump: the aiming ray, the hop along a wall, the running jump speed, the
// turn in flight, and a climb with the tuned values.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerScene.h"

namespace {

using beatclimb::PlayerController;
using player_test::GameScene;
using player_test::Tuning;

constexpr float kPi = 3.14159265f;

// A character sliding on one side wall (gravity off, so it stays put).
PlayerController& onWall(GameScene& s, bool left, const Tuning& t = {}) {
  s.sideWalls();
  PlayerController& c = s.character({left ? -3.0f : 3.0f, 5}, t);
  c.body->setGravityScale(0);
  c.body->setVelocity({left ? -3.0f : 3.0f, 0});
  s.steps(10);
  EXPECT_TRUE(c.collidingWithSlider);
  EXPECT_EQ(c.colliderTag, left ? "WallLeft" : "WallRight");
  return c;
}

struct HopCase {
  const char* name;
  bool leftWall;
  float degrees;  // aim above the horizontal pointing away from the wall (0: straight across)
  bool hops;
};

void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

class HopRule : public ::testing::TestWithParam<HopCase> {};

// Aiming closer to the wall than cos 0.2 (about 78.5 degrees off the
// horizontal) hops along the wall, with a third of the sliding boost, no
// turn and no stretch; otherwise the character jumps across.
TEST_P(HopRule, HopsAlongTheWallWhenAimingCloseToIt) {
  const HopCase& k = GetParam();
  GameScene s;
  PlayerController& c = onWall(s, k.leftWall);
  const platform::Vector3 at = c.transform().position();
  const float away = k.leftWall ? 1.0f : -1.0f;
  const float radians = k.degrees * kPi / 180;
  c.jumpPos = {at.x + away * std::cos(radians), at.y + std::sin(radians)};
  c.Jump();

  const float force = (20 + c.jumpForce) / 2;  // the first jump, in silence
  const platform::Vector2 v = c.body->velocity();
  if (k.hops) {
    EXPECT_EQ(v.x, 0);
    EXPECT_NEAR(v.y, force * std::sin(radians) + c.slidingSpeed / 3, 0.05f);
    EXPECT_FALSE(c.turn);
    EXPECT_FALSE(c.stretch);
  } else {
    EXPECT_NEAR(v.x, away * force * std::cos(radians), 0.05f);
    EXPECT_NEAR(v.y, force * std::sin(radians) + c.slidingSpeed, 0.05f);
    EXPECT_TRUE(c.turn);
    EXPECT_TRUE(c.stretch);
    EXPECT_EQ(c.body->constraints(), platform::RigidbodyConstraints2D::None);
  }
}

// cos 0.2 is 78.46 degrees.
INSTANTIATE_TEST_SUITE_P(
    Walls, HopRule,
    ::testing::Values(HopCase{"left_steep_hops", true, 79, true}, HopCase{"left_shallower_jumps", true, 78, false},
                      HopCase{"left_into_the_wall_hops", true, 150, true},
                      HopCase{"right_steep_hops", false, 79, true}, HopCase{"right_shallower_jumps", false, 78, false},
                      HopCase{"right_into_the_wall_hops", false, 150, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerJump, SuccessiveJumpsConvergeOnTheJumpForce) {
  GameScene s;
  s.musicPlayer(10);
  PlayerController& c = s.character({0, 0});
  c.body->setGravityScale(0);
  s.steps(1);

  s.peer().AVG = 0.5f;
  c.Jump();
  EXPECT_FLOAT_EQ(c.prevJumpF, (20 + c.jumpForce + 7.2f * 0.5f) / 2);

  s.peer().AVG = 0;  // quiet music from here on
  float gap = std::abs(c.prevJumpF - c.jumpForce);
  for (int i = 0; i < 12; ++i) {
    c.Jump();
    const float next = std::abs(c.prevJumpF - c.jumpForce);
    EXPECT_LT(next, gap);
    gap = next;
  }
  EXPECT_LT(gap, 0.01f);
}

TEST(PlayerJump, ARayThatHitsNothingAimsAtTheOrigin) {
  GameScene s;
  PlayerController& c = s.character({2, 5});
  c.body->setGravityScale(0);
  c.colliderTag = "Wall";  // standing on an obstacle block: the jump takes any direction
  c.jumpPos = {3, 9};      // up and right, into empty space
  c.Jump();
  const platform::Vector2 v = c.body->velocity();
  const float angle = std::atan2(-5.0f, -2.0f);  // from (2, 5) to (0, 0)
  const float force = (20 + c.jumpForce) / 2;
  EXPECT_NEAR(v.x, force * std::cos(angle), 1e-3f);
  EXPECT_NEAR(v.y, force * std::sin(angle), 1e-3f);
  EXPECT_NEAR(c.collisionDistance, 2, 1e-4f);
}

TEST(PlayerJump, TheAimingRayPassesThroughTriggers) {
  GameScene s;
  s.sideWalls();
  PlayerController& c = s.character({0, 5});
  c.body->setGravityScale(0);
  c.colliderTag = "Wall";
  // A gem on a layer the mask holds, right in the way: the ray must still
  // find the wall behind it.
  platform::GameObject& gem = s.block("gem", "Untagged", player_test::kWallLayer, {2, 5});
  gem.getComponent<platform::BoxCollider2D>()->setTrigger(true);
  c.jumpPos = {3, 5};
  c.Jump();
  EXPECT_NEAR(c.collisionPoint.y, 5, 1e-3f);
  EXPECT_NEAR(c.collisionPoint.x, 3.5f - c.baseScale / 2, 1e-3f) << "landing flush against the right wall's face";
}

TEST(PlayerJump, TurnWritesNoRotationWithoutATakeOffDistance) {
  GameScene s;
  PlayerController& c = s.character({0, 5});
  c.transform().setLocalRotation(12);
  c.collisionDistance = 0;
  c.turn = true;
  c.Turn({3, 5});
  EXPECT_EQ(c.transform().localRotation(), 12);

  // With a distance the last three quarters of the flight turn it: half way
  // to a target on the right is two thirds of the way round.
  c.collisionDistance = 6;
  c.Turn({3, 5});
  EXPECT_NEAR(c.transform().localRotation(), -360 * (1 - 0.5f / 0.75f), 1e-3f);
}

// The tuned character on a beat: it slides up the left wall, boosted on the
// bass, then a jump aimed at the right wall lands on it.
TEST(PlayerJump, TheTunedCharacterClimbsOnTheBeatsAndCrossesTheCourse) {
  GameScene s;
  constexpr float kSeconds = 10;
  constexpr int kFrames = 430;  // about the analysis rate
  beatclimb::Level level = player_test::levelWithFrames(kSeconds, kFrames);
  for (int i = 0; i < kFrames; i += 21) level.spectralFluxSamples[static_cast<std::size_t>(i)].isPeak[1] = true;
  level.clipLengthOverride = kSeconds;
  s.musicPlayer(kSeconds, level);
  s.sideWalls();
  PlayerController& c = s.character({-3.0f, 1});
  c.body->setVelocity({-4, 0});
  const auto advance = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      beatclimb::References::currentSongTime += 0.02f;
      s.steps(1);
    }
  };
  advance(10);
  ASSERT_TRUE(c.collidingWithSlider);
  const float start = c.transform().position().y;
  advance(100);  // two seconds, four bass beats
  const float climbed = c.transform().position().y - start;
  EXPECT_GT(climbed, 8) << "about 4 units a second or more on a steady bass";

  const float height = c.transform().position().y;
  s.mouse(platform::MouseAction::Press, {3.5f, height + 2});
  advance(1);
  s.mouse(platform::MouseAction::Release, {3.5f, height + 2});
  int frames = 0;
  for (; frames < 100 && c.colliderTag != "WallRight"; ++frames) advance(1);
  EXPECT_LT(frames, 40) << "across in well under a second";
  EXPECT_TRUE(c.collidingWithSlider);
  EXPECT_NEAR(c.transform().position().x, 3.5f - c.collisionPlacementOffset, 1e-4f);
  EXPECT_GT(c.transform().position().y, height) << "the jump gains height";
}

}  // namespace
