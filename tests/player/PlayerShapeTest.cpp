// The character's shapes (crouching, standing, the fixed-step choice among
// them), levitation, and the throw when a levitation stretch ends.
#include <gtest/gtest.h>

#include "PlayerScene.h"

namespace {

using beatclimb::PlayerController;
using platform::RigidbodyConstraints2D;
using player_test::GameScene;
using player_test::Tuning;

constexpr float kLevel = 0.1f;  // AVG in these tests: 7 x AVG = 0.7 units/s on top of the climbs

// A base scale that differs from the fixed 0.6 the character takes off the
// walls, so the two cannot be mistaken for one another.
Tuning shapes() {
  Tuning t;
  t.baseScale = 0.8f;
  t.crouchHeight = 0.45f;
  t.collisionPlacementOffset = 0.3f;
  t.stretchAmount = 1.3f;
  return t;
}

struct WallPoseCase {
  const char* name;
  const char* tag;
  float crouchX;  // x after Crouch(), from x = 1
  float standX;   // x after Stand(), from x = 1
};

void PrintTo(const WallPoseCase& c, std::ostream* os) { *os << c.name; }

class WallPose : public ::testing::TestWithParam<WallPoseCase> {};

// Crouching squeezes the character to crouchHeight wide and keeps its side
// on the wall face: the placement offset shrinks with the width.
TEST_P(WallPose, CrouchAndStandKeepTheCharacterAgainstItsWall) {
  const WallPoseCase& k = GetParam();
  GameScene s;
  PlayerController& c = s.character({1, 5}, shapes());
  c.colliderTag = k.tag;

  c.Crouch();
  EXPECT_FLOAT_EQ(c.transform().localScale().x, 0.45f);
  EXPECT_FLOAT_EQ(c.transform().localScale().y, 0.8f * 1.05f);
  EXPECT_FLOAT_EQ(c.transform().position().x, k.crouchX);
  EXPECT_EQ(c.transform().position().y, 5);

  c.transform().setPosition({1, 5, 0});
  c.Stand();
  EXPECT_FLOAT_EQ(c.transform().localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(c.transform().localScale().y, 0.8f);
  EXPECT_FLOAT_EQ(c.transform().position().x, k.standX);
  EXPECT_EQ(c.transform().position().y, 5);
}

// 0.45 / 0.8 x 0.3 = 0.16875 from the face at 3.5 crouching, 0.3 standing.
INSTANTIATE_TEST_SUITE_P(Walls, WallPose,
                         ::testing::Values(WallPoseCase{"left_wall", "WallLeft", 0.16875f - 3.5f, 0.3f - 3.5f},
                                           WallPoseCase{"right_wall", "WallRight", 3.5f - 0.16875f, 3.5f - 0.3f},
                                           WallPoseCase{"obstacle_block_keeps_x", "Wall", 1, 1},
                                           WallPoseCase{"no_contact_yet_keeps_x", "", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  const char* name;
  bool crouch, slider, stretch, levitating;
  float x, y;  // the scale after one fixed step; the character starts at (0.5, 0.5)
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleDispatch : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleDispatch, OneFixedStepPicksTheShape) {
  const ScaleCase& k = GetParam();
  GameScene s;
  s.physics->setGravity({0, 0});
  PlayerController& c = s.character({0, 5}, shapes());
  c.transform().setLocalScale({0.5f, 0.5f, 0});
  c.colliderTag = "WallLeft";
  c.crouch = k.crouch;
  c.collidingWithSlider = k.slider;
  c.stretch = k.stretch;
  c.isLevitating = k.levitating;
  s.steps(1);
  EXPECT_FLOAT_EQ(c.transform().localScale().x, k.x);
  EXPECT_FLOAT_EQ(c.transform().localScale().y, k.y);
  EXPECT_EQ(c.transform().localScale().z, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ScaleDispatch,
    ::testing::Values(ScaleCase{"finger_down_on_a_wall_crouches", true, true, false, false, 0.45f, 0.84f},
                      ScaleCase{"finger_down_off_the_walls_is_the_fixed_0_6", true, false, false, false, 0.6f, 0.6f},
                      ScaleCase{"on_a_wall_without_a_finger_is_the_fixed_0_6", false, true, false, false, 0.6f, 0.6f},
                      ScaleCase{"flying_stretches", false, false, true, false, 0.8f * 1.3f, 0.8f * 0.9f},
                      ScaleCase{"flying_through_levitation_stands", false, false, true, true, 0.8f, 0.8f},
                      ScaleCase{"levitating_with_the_finger_down_keeps_its_shape", true, false, true, true, 0.5f, 0.5f},
                      ScaleCase{"flying_onto_a_wall_keeps_its_shape", false, true, true, false, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct LevitateCase {
  const char* name;
  bool entry;      // the first beat step of the stretch (prevLevitating still false)
  bool fly;        // finger down
  float carry;     // lSpeedy before the step (on entry: the body's vertical speed)
  bool onObstacle; // collidingWithWall
  platform::Vector2 at;
  float targetX;   // the crosshair's x
  float vx, vy;    // the velocity set
  float carryAfter;
};

void PrintTo(const LevitateCase& c, std::ostream* os) { *os << c.name; }

class LevitateStep : public ::testing::TestWithParam<LevitateCase> {};

// slidingSpeed 8, flyingAccelaration 0.3, AVG 0.1; the body moves at
// (1, 20) before every step that is not the entry, so a vertical speed taken
// from it would show.
TEST_P(LevitateStep, SetsTheVelocityAndDecaysTheCarriedSpeed) {
  const LevitateCase& k = GetParam();
  GameScene s;
  s.musicPlayer(10);
  s.peer().AVG = kLevel;
  PlayerController& c = s.character({k.at.x, k.at.y});
  c.body->setGravityScale(2);
  c.body->setConstraints(RigidbodyConstraints2D::FreezePositionXAndRotation);
  c.body->setVelocity({1, k.entry ? k.carry : 20.0f});
  c.collisionPoint = {3, 3};
  c.collidingWithSlider = true;
  c.collidingWithWall = k.onObstacle;
  c.fly = k.fly;
  c.isLevitating = true;
  c.prevLevitating = !k.entry;
  c.lSpeedy = k.entry ? 0.0f : k.carry;

  c.Levitate(k.targetX);
  const platform::Vector2 v = c.body->velocity();
  EXPECT_NEAR(v.x, k.vx, 1e-5f);
  EXPECT_NEAR(v.y, k.vy, 1e-5f);
  EXPECT_NEAR(c.lSpeedy, k.carryAfter, 1e-5f);
  EXPECT_FALSE(c.collidingWithSlider) << "a levitating character slides on no wall";
  EXPECT_EQ(c.turn, !k.onObstacle);
  if (k.entry) {
    EXPECT_EQ(c.body->gravityScale(), 0);
    EXPECT_EQ(c.body->constraints(), RigidbodyConstraints2D::None);
    EXPECT_EQ(c.collisionPoint.x, 0);
    EXPECT_EQ(c.collisionPoint.y, 0);
  } else {
    EXPECT_EQ(c.body->gravityScale(), 2);
    EXPECT_EQ(c.body->constraints(), RigidbodyConstraints2D::FreezePositionXAndRotation);
    EXPECT_EQ(c.collisionPoint.x, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LevitateStep,
    ::testing::Values(
        // Faster than the slide: the carried speed is kept; a = 0.3 x 12 / 10.
        LevitateCase{"entry_carries_a_fast_climb", true, true, 12, false, {0, 10}, 2, 1 + 0.36f, 12.7f, 12 - 0.36f},
        // Slower than the slide: the slide's speed; no finger drifts to the middle.
        LevitateCase{"slow_carry_climbs_at_the_slide_speed", false, false, 4, false, {2, 10}, 3, 1 - 0.1f, 8.7f, 3.9f},
        LevitateCase{"a_fall_is_carried_and_eases_by_half", false, true, -3, false, {1, 10}, -2, 1 - 0.3f, -2.3f, -2.5f},
        LevitateCase{"on_an_obstacle_low_down_climbs", false, false, 12, true, {-1, 3}, 0, 1 + 0.12f, 8.7f, 11.88f},
        LevitateCase{"on_an_obstacle_from_height_5_stops", false, true, 0, true, {0, 5}, 2, 1 + 0.3f, 0, 0},
        LevitateCase{"a_small_carry_goes_to_zero", false, true, 0.35f, false, {0, 10}, 2, 1 + 0.3f, 8.7f, 0},
        LevitateCase{"a_small_fall_goes_to_zero", false, true, -0.7f, false, {0, 10}, -2, 1 - 0.3f, -0.7f + 0.7f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThrowCase {
  const char* name;
  float x;
  bool onWall;
  float vx, vy;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class LevitationThrow : public ::testing::TestWithParam<ThrowCase> {};

// The first beat step after the stretch throws the character at the nearer
// wall line: (2 dx, slidingSpeed + |2 dx| + 7 AVG), dx the way to x = -+4.
TEST_P(LevitationThrow, TheFirstBeatAfterTheStretchThrowsTowardsTheNearerWall) {
  const ThrowCase& k = GetParam();
  GameScene s;
  s.physics->setGravity({0, 0});  // the velocity after the step is the one set
  s.musicPlayer(10);              // the band levels, no level: the beat index is the test's
  s.peer().AVG = kLevel;
  PlayerController& c = s.character({k.x, 10});
  c.body->setDrag(0);
  c.body->setGravityScale(0);
  c.collidingWithSlider = k.onWall;
  c.prevLevitating = true;
  c.isLevitating = false;
  c.beatIndex = 5;
  c.lastBeatIndex = 4;
  s.steps(1);
  EXPECT_NEAR(c.body->velocity().x, k.vx, 1e-4f);
  EXPECT_NEAR(c.body->velocity().y, k.vy, 1e-4f);
  EXPECT_EQ(c.body->gravityScale(), k.onWall ? 0 : 2);
  EXPECT_FALSE(c.prevLevitating);
  EXPECT_EQ(c.lastBeatIndex, 5);

  // Once only: the next step has no new beat.
  c.body->setVelocity({0, 1});
  s.steps(1);
  EXPECT_EQ(c.body->velocity().x, 0);
  EXPECT_EQ(c.body->velocity().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, LevitationThrow,
                         ::testing::Values(ThrowCase{"left_half_to_the_left_wall", -1.5f, false, -5, 8 + 5 + 0.7f},
                                           ThrowCase{"right_half_to_the_right_wall", 1, false, 6, 8 + 6 + 0.7f},
                                           ThrowCase{"the_middle_goes_right", 0, false, 8, 8 + 8 + 0.7f},
                                           ThrowCase{"on_a_wall_gravity_stays", 3.2f, true, 1.6f, 8 + 1.6f + 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
