// Touches and the mouse: what a press, a move, a release and a cancel ask
// of the character.
#include <gtest/gtest.h>

#include "PlayerScene.h"

namespace {

using beatclimb::PlayerController;
using platform::MouseAction;
using platform::TouchPhase;
using player_test::GameScene;

// Where the character can be when the finger lifts.
enum class Standing { SideWall, ObstacleOnly, LevitatingOnWall };

struct ReleaseCase {
  const char* name;
  Standing standing;
  bool mouse;
  bool jumps;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseJump : public ::testing::TestWithParam<ReleaseCase> {};

// A character sliding up the left wall, or resting on an obstacle block in
// the middle of the course.
PlayerController& placeCharacter(GameScene& s, Standing standing) {
  s.sideWalls();
  if (standing == Standing::ObstacleOnly) {
    s.obstacle({0, 0});
    PlayerController& c = s.character({0, 0.9f});
    s.steps(30);
    return c;
  }
  PlayerController& c = s.character({-3.0f, 5});
  c.body->setGravityScale(0);
  c.body->setVelocity({-3, 0});
  s.steps(10);
  return c;
}

TEST_P(ReleaseJump, JumpsOnlyFromWhereThePointerMayJump) {
  const ReleaseCase& k = GetParam();
  GameScene s;
  PlayerController& c = placeCharacter(s, k.standing);
  ASSERT_EQ(c.collidingWithSlider, k.standing != Standing::ObstacleOnly);
  ASSERT_EQ(c.collidingWithWall, k.standing == Standing::ObstacleOnly);
  if (k.standing == Standing::LevitatingOnWall) c.isLevitating = true;

  const platform::Vector2 aim{2, 8};
  if (k.mouse) {
    s.mouse(MouseAction::Press, aim);
    s.steps(1);
    EXPECT_TRUE(c.crouch);
    s.mouse(MouseAction::Release, aim);
  } else {
    s.touch(1, TouchPhase::Began, aim);
    s.steps(1);
    EXPECT_TRUE(c.crouch);
    s.touch(1, TouchPhase::Ended, aim);
  }
  s.steps(1);
  EXPECT_FALSE(c.crouch);
  // A jump updates the running jump speed (20 before the first).
  EXPECT_EQ(c.prevJumpF != 20, k.jumps);
  EXPECT_FALSE(c.jump) << "a request lives until the next fixed step only";
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, ReleaseJump,
    ::testing::Values(ReleaseCase{"touch_on_side_wall", Standing::SideWall, false, true},
                      ReleaseCase{"mouse_on_side_wall", Standing::SideWall, true, true},
                      ReleaseCase{"touch_on_obstacle_only", Standing::ObstacleOnly, false, false},
                      ReleaseCase{"mouse_on_obstacle_only", Standing::ObstacleOnly, true, true},
                      ReleaseCase{"touch_while_levitating", Standing::LevitatingOnWall, false, false},
                      ReleaseCase{"mouse_while_levitating", Standing::LevitatingOnWall, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A character floating still in the middle, touching nothing.
PlayerController& floating(GameScene& s) {
  PlayerController& c = s.character({0, 0});
  c.body->setGravityScale(0);
  return c;
}

bool crosshairShown(const PlayerController& c) { return c.crosshairRenderer->enabled(); }

TEST(PlayerInput, TheLastTouchOfAFrameAimsAndALaterBeganTouchKeepsTheCrouch) {
  GameScene s;
  PlayerController& c = floating(s);
  s.touch(1, TouchPhase::Began, {-2, 1});
  s.steps(1);
  // The older finger lifts and a new one comes down in the same frame: both
  // are handled in turn, the new one last.
  s.touch(1, TouchPhase::Ended, {-2, 1});
  s.touch(2, TouchPhase::Began, {2, 3});
  s.steps(1);
  EXPECT_NEAR(c.jumpPos.x, 2, 1e-3f);
  EXPECT_NEAR(c.jumpPos.y, 3, 1e-3f);
  EXPECT_TRUE(c.crouch);
  EXPECT_TRUE(crosshairShown(c));
  EXPECT_NEAR(c.crosshair->transform().position().x, 2, 1e-3f);
}

TEST(PlayerInput, ACancelledTouchEndsThePressWithoutAJump) {
  GameScene s;
  s.sideWalls();
  PlayerController& c = s.character({-3.0f, 5});
  c.body->setGravityScale(0);
  c.body->setVelocity({-3, 0});
  s.steps(10);
  ASSERT_TRUE(c.collidingWithSlider);
  c.isLevitating = true;  // so that the press also asks to fly
  s.touch(1, TouchPhase::Began, {2, 8});
  s.steps(1);
  ASSERT_TRUE(c.crouch && c.fly && crosshairShown(c));
  c.isLevitating = false;
  s.touch(1, TouchPhase::Cancelled, {2, 8});
  s.steps(2);
  EXPECT_FALSE(c.crouch);
  EXPECT_FALSE(c.fly);
  EXPECT_FALSE(crosshairShown(c));
  EXPECT_EQ(c.prevJumpF, 20) << "no jump";
}

TEST(PlayerInput, AHeldMouseButtonThatMovesAimsLikeAMovingTouch) {
  GameScene s;
  PlayerController& c = floating(s);
  s.mouse(MouseAction::Press, {-2, 1});
  s.steps(1);
  s.mouse(MouseAction::Move, {1.5f, 2.5f});
  s.steps(1);
  EXPECT_NEAR(c.jumpPos.x, 1.5f, 1e-3f);
  EXPECT_NEAR(c.jumpPos.y, 2.5f, 1e-3f);
  EXPECT_NEAR(c.crosshair->transform().position().y, 2.5f, 1e-3f);
  EXPECT_TRUE(c.crouch);

  // A move with the button up aims nothing.
  s.mouse(MouseAction::Release, {1.5f, 2.5f});
  s.steps(1);
  s.mouse(MouseAction::Move, {-1, -1});
  s.steps(1);
  EXPECT_NEAR(c.jumpPos.x, 1.5f, 1e-3f);
}

TEST(PlayerInput, ADeadCharacterTakesNoInput) {
  GameScene s;
  PlayerController& c = floating(s);
  c.Die(nullptr);
  s.mouse(MouseAction::Press, {2, 2});
  s.touch(1, TouchPhase::Began, {2, 2});
  s.steps(1);
  EXPECT_FALSE(c.crouch);
  EXPECT_FALSE(crosshairShown(c));
  EXPECT_EQ(c.jumpPos.x, 0);
}

}  // namespace
