// Contacts: landing on the side walls, obstacle blocks, levitation, and the
// order in which contacts decide the surface a jump leaves from.
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Transform.h"

namespace {

using beatclimb::PlayerController;
using platform::RigidbodyConstraints2D;
using player_test::GameScene;

struct LandingCase {
  const char* name;
  bool left;
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class WallLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(WallLanding, SnapsFlushFreezesAndStartsTheSlide) {
  const bool left = GetParam().left;
  GameScene s;
  s.sideWalls();
  PlayerController& c = s.character({left ? -2.5f : 2.5f, 5});
  c.stretch = c.turn = true;
  c.body->setVelocity({left ? -6.0f : 6.0f, 3});
  for (int i = 0; i < 20 && !c.collidingWithSlider; ++i) s.steps(1);
  ASSERT_TRUE(c.collidingWithSlider);
  EXPECT_EQ(c.colliderTag, left ? "WallLeft" : "WallRight");

  const float flush = left ? -3.5f + c.collisionPlacementOffset : 3.5f - c.collisionPlacementOffset;
  EXPECT_NEAR(c.transform().position().x, flush, 1e-5f);
  EXPECT_EQ(c.body->constraints(), RigidbodyConstraints2D::FreezePositionXAndRotation);
  EXPECT_EQ(c.body->gravityScale(), 0);
  EXPECT_EQ(c.body->drag(), c.slidingDrag);
  EXPECT_EQ(c.body->velocity().x, 0);
  EXPECT_GT(c.body->velocity().y, 3) << "half the sliding speed on top of what it had";
  EXPECT_FALSE(c.stretch || c.turn);
  EXPECT_EQ(c.transform().localRotation(), left ? 0 : 180);
  EXPECT_TRUE(c.SlidingParticles->isPlaying());
  // The dust goes to the wall face at height 0 on landing, and up to the
  // character on the contact's next step.
  const platform::Transform& dust = c.SlidingParticles->transform();
  EXPECT_EQ(dust.position().x, left ? -3.5f : 3.5f);
  EXPECT_EQ(dust.position().y, 0);
  s.steps(1);
  ASSERT_TRUE(c.collidingWithSlider);
  EXPECT_EQ(dust.position().x, left ? -3.5f : 3.5f);
  EXPECT_FLOAT_EQ(dust.position().y, c.transform().position().y + 0.2f);
  EXPECT_EQ(dust.position().z, 0);

  // Leaving the wall gives gravity and air drag back and stops the dust.
  c.body->setConstraints(RigidbodyConstraints2D::None);
  c.body->setVelocity({left ? 8.0f : -8.0f, 0});
  s.steps(3);
  EXPECT_FALSE(c.collidingWithSlider);
  EXPECT_EQ(c.body->gravityScale(), 2);
  EXPECT_EQ(c.body->drag(), c.airDrag);
  EXPECT_FALSE(c.SlidingParticles->isEmitting());
}

INSTANTIATE_TEST_SUITE_P(Walls, WallLanding, ::testing::Values(LandingCase{"left", true}, LandingCase{"right", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The snap rule compares the character with the wall's face minus the
// offset on the left wall (plus on the right). With a style without an
// offset that is the face itself, where a character found exactly there is
// left as it is, its body free; a hair away it is snapped and frozen.
TEST(WallContact, OnlyALandingOffTheFlushPositionIsSnappedAndFrozen) {
  for (const float x : {-3.5f, -3.45f}) {
    GameScene s;
    s.sideWalls();
    player_test::Tuning flat;
    flat.collisionPlacementOffset = 0;
    PlayerController& c = s.character({x, 5}, flat);  // no step yet: the callback comes from the test
    platform::GameObject& wall = *s.world().find("l_wall");
    const platform::Collision landing(*c.gameObject().getComponent<platform::BoxCollider2D>(),
                                      *wall.getComponent<platform::BoxCollider2D>(), {-3.5f, 5}, {1, 0}, true);
    c.gameObject().getComponent<beatclimb::OnCollisionManager>()->onCollisionEnter(landing);
    const bool flush = x == -3.5f;
    EXPECT_TRUE(c.collidingWithSlider) << x;
    EXPECT_EQ(c.transform().position().x, -3.5f) << x;
    EXPECT_EQ(c.body->constraints(), flush ? RigidbodyConstraints2D::None
                                           : RigidbodyConstraints2D::FreezePositionXAndRotation)
        << x;
  }
}

// A character sliding up the left wall.
PlayerController& sliding(GameScene& s) {
  s.sideWalls();
  PlayerController& c = s.character({-3.0f, 2});
  c.body->setGravityScale(0);
  c.body->setVelocity({-3, 0});
  s.steps(5);
  EXPECT_TRUE(c.collidingWithSlider);
  return c;
}

TEST(ObstacleContact, WhileSlidingKeepsGravityOffAndInTheAirSetsIt) {
  GameScene s;
  PlayerController& c = sliding(s);
  // A block against the wall just above: the slide runs into it.
  s.obstacle({-3.0f, c.transform().position().y + 1.2f});
  for (int i = 0; i < 30 && !c.collidingWithWall; ++i) s.steps(1);
  ASSERT_TRUE(c.collidingWithWall);
  EXPECT_EQ(c.body->gravityScale(), 0);

  GameScene air;
  air.obstacle({0, 0});
  PlayerController& falling = air.character({0, 1.5f});
  falling.body->setGravityScale(1);
  for (int i = 0; i < 30 && !falling.collidingWithWall; ++i) air.steps(1);
  ASSERT_TRUE(falling.collidingWithWall);
  EXPECT_EQ(falling.body->gravityScale(), 2);
}

// The block's exit ends the dust of every contact, the wall's slide going on.
TEST(ObstacleContact, LeavingABlockWhileSlidingStopsTheDustButNotTheSlide) {
  GameScene s;
  PlayerController& c = sliding(s);
  platform::GameObject& block = s.obstacle({-3.0f, c.transform().position().y + 1.2f});
  for (int i = 0; i < 30 && !c.collidingWithWall; ++i) s.steps(1);
  ASSERT_TRUE(c.collidingWithWall);
  ASSERT_TRUE(c.SlidingParticles->isEmitting());

  block.transform().setPosition({0, -50, 0});  // out of the way: the contact ends
  s.steps(1);
  EXPECT_FALSE(c.collidingWithWall);
  EXPECT_TRUE(c.collidingWithSlider);
  EXPECT_EQ(c.body->gravityScale(), 0);
  EXPECT_FALSE(c.SlidingParticles->isEmitting());
  s.steps(5);
  EXPECT_TRUE(c.collidingWithSlider) << "still sliding";
  EXPECT_FALSE(c.SlidingParticles->isEmitting()) << "the wall's contact going on does not start it again";
}

// The newest contact decides: sliding up the wall into a block, the jump
// leaves from the block (its velocity, no hop, constraints kept), although
// the wall's contact goes on.
TEST(ObstacleContact, TouchingAnObstacleWhileSlidingJumpsFromTheObstacle) {
  GameScene s;
  PlayerController& c = sliding(s);
  s.obstacle({-3.0f, c.transform().position().y + 1.2f});
  for (int i = 0; i < 30 && !c.collidingWithWall; ++i) s.steps(1);
  s.steps(3);  // several steps of both contacts going on
  ASSERT_TRUE(c.collidingWithSlider && c.collidingWithWall);
  ASSERT_EQ(c.colliderTag, "Wall");

  // Straight up: from the wall this would be a hop with a third of the boost.
  const platform::Vector3 at = c.transform().position();
  c.jumpPos = {at.x, at.y + 3};
  c.Jump();
  const float force = (20 + c.jumpForce) / 2;
  EXPECT_NEAR(c.body->velocity().y, force + c.slidingSpeed, 0.01f);
  EXPECT_TRUE(c.turn);
  EXPECT_TRUE(c.stretch);
  EXPECT_EQ(c.body->constraints(), RigidbodyConstraints2D::FreezePositionXAndRotation);
}

TEST(LevitatingContact, ASideWallOnlyRecordsItsTagAndLandsOnceTheStretchEnds) {
  GameScene s;
  s.sideWalls();
  PlayerController& c = s.character({-2.5f, 5});
  c.isLevitating = true;
  c.body->setGravityScale(0);
  c.body->setDrag(0.5f);
  c.body->setVelocity({-4, 1});
  for (int i = 0; i < 20 && c.colliderTag.empty(); ++i) s.steps(1);
  ASSERT_EQ(c.colliderTag, "WallLeft");
  EXPECT_FALSE(c.collidingWithSlider);
  EXPECT_EQ(c.body->drag(), 0.5f);
  EXPECT_EQ(c.body->constraints(), RigidbodyConstraints2D::None);
  s.steps(3);
  EXPECT_FALSE(c.collidingWithSlider) << "nothing while it levitates";

  // The stretch ends with the character still against the wall: the next
  // step of the contact lands it, so it can jump again.
  c.isLevitating = false;
  s.steps(1);
  EXPECT_TRUE(c.collidingWithSlider);
  EXPECT_EQ(c.body->gravityScale(), 0);
  EXPECT_EQ(c.body->drag(), c.slidingDrag);
  c.body->setVelocity({-1, 0});
  s.steps(1);
  EXPECT_TRUE(c.collidingWithSlider) << "set once, not undone by the contact going on";
}

}  // namespace
