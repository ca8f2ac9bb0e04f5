/*
 * Drives bodies through fixed steps and compares where they end up, and how fast, with values
 * calculated by hand. The usual course is to set up a body, run a number of steps and read the
 * result from the transform or the body. Writes to the transform in mid-run are covered too, as
 * they have to reach the body. Exact comparisons are used where a coordinate must be held or kept
 * as written; results of integration or contact get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PhysicsScene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

constexpr float kPositionTolerance = 0.02f;  // Box2D lets resting shapes sink by up to its linear slop

TEST(Rigidbody2D, BoxFallsOntoStaticFloorAndRests) {
  PhysicsScene s;
  s.floor();
  Rigidbody2D& box = s.dynamicBox("Box", {0.3f, 4});
  // Three seconds: the fall of 3.5 units takes about 0.85 s and the rest is left for settling.
  s.steps(150);
  EXPECT_NEAR(box.transform().position().y, 0.5f, kPositionTolerance);
  EXPECT_NEAR(box.transform().position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(box.velocity().length(), 0, 1e-3f);
}

TEST(Rigidbody2D, ShapesOfEveryKindComeToRestOnTheirOutline) {
  PhysicsScene s;
  s.floor();
  GameObject& ball = s.run.world().createObject("Ball");
  ball.transform().setPosition({-3, 3});
  ball.addComponent<CircleCollider2D>(0.25f);
  ball.addComponent<Rigidbody2D>().setAngularDrag(5);
  GameObject& wedge = s.run.world().createObject("Wedge");
  wedge.transform().setPosition({3, 3});
  // A character outline: flat base 1 wide, apex 0.8 above the origin.
  wedge.addComponent<PolygonCollider2D>(std::vector<Vector2>{{-0.5f, 0}, {0.5f, 0}, {0, 0.8f}});
  wedge.addComponent<Rigidbody2D>();
  s.steps(150);
  // The circle rests with its centre one radius above the floor, while the wedge's base lies at
  // local y = 0, so its origin ends at floor height.
  EXPECT_NEAR(ball.transform().position().y, 0.25f, kPositionTolerance);
  EXPECT_NEAR(wedge.transform().position().y, 0.0f, kPositionTolerance);
  EXPECT_NEAR(wedge.transform().rotation(), 0, 0.5f);
}

// The expected values hold after 50 steps of 0.02 s.
struct FreeFlight {
  const char* name;
  float gravityScale;
  float drag;
  Vector2 velocity;
  Vector2 expectedAfterOneSecond;  // position, starting at the origin
  Vector2 expectedVelocity;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const FreeFlight& c, std::ostream* os) {
  *os << c.name << ": gravity scale " << c.gravityScale << ", drag " << c.drag << ", starting at (" << c.velocity.x
      << ", " << c.velocity.y << ") per second";
}

class FreeFlightTest : public testing::TestWithParam<FreeFlight> {};

TEST_P(FreeFlightTest, MovesAsItsSettingsSay) {
  const FreeFlight& c = GetParam();
  PhysicsScene s;
  Rigidbody2D& body = s.dynamicBox("Body", {0, 0});
  body.setGravityScale(c.gravityScale);
  body.setDrag(c.drag);
  body.setVelocity(c.velocity);
  EXPECT_EQ(body.velocity(), c.velocity);  // reads back at once
  s.steps(50);
  EXPECT_NEAR(body.transform().position().x, c.expectedAfterOneSecond.x, 0.05f);
  // The tolerance is tight enough to tell the order of integration: stepwise the fall is 5.00,
  // while the continuous formula gives 4.905, about 0.1 less.
  EXPECT_NEAR(body.transform().position().y, c.expectedAfterOneSecond.y, 0.05f);
  EXPECT_NEAR(body.velocity().x, c.expectedVelocity.x, 0.05f);
  EXPECT_NEAR(body.velocity().y, c.expectedVelocity.y, 0.05f);
}

// Box2D integrates velocity first (v += g dt, then v /= 1 + drag dt), then
// position, so one second of gravity falls 0.5 g (1 + 1/50).
INSTANTIATE_TEST_SUITE_P(
    Settings, FreeFlightTest,
    testing::Values(FreeFlight{"gravity", 1, 0, {0, 0}, {0, -0.5f * 9.81f * 1.02f}, {0, -9.81f}},
                    FreeFlight{"gravityScaleZeroFloats", 0, 0, {0, 0}, {0, 0}, {0, 0}},
                    FreeFlight{"velocityWrite", 0, 0, {3, -1}, {3, -1}, {3, -1}},
                    FreeFlight{"gravityScaleTwo", 2, 0, {0, 0}, {0, -9.81f * 1.02f}, {0, -19.62f}},
                    // 10 / (1 + 2 * 0.02)^50 = 1.41 after a second, having covered 5 (1 - 1.04^-50)
                    FreeFlight{"dragSlows", 0, 2, {10, 0}, {4.30f, 0}, {1.41f, 0}}),
    [](const testing::TestParamInfo<FreeFlight>& info) { return std::string(info.param.name); });

// Both boxes land on the same slope with the same default friction, so the constraint is what
// makes one stay and the other slide.
TEST(Rigidbody2D, FreezeXKeepsXOnASlopeWhereAFreeBodySlides) {
  PhysicsScene s;
  GameObject& slope = s.box("Slope", {0, 0}, {20, 1});
  // A negative angle lowers the right end, so downhill is towards +x. Friction 0.4 holds up to a
  // slope of 0.4, and tan 35 degrees is 0.70.
  slope.transform().setRotation(-35);  // steeper than friction 0.4 holds
  Rigidbody2D& frozen = s.dynamicBox("Frozen", {-1, 3}, {0.5f, 0.5f});
  frozen.setConstraints(RigidbodyConstraints2D::FreezePositionX);
  Rigidbody2D& free = s.dynamicBox("Free", {1, 3}, {0.5f, 0.5f});
  s.steps(100);
  // Compared exactly: a frozen coordinate must not drift at all, even while the slope pushes
  // sideways.
  EXPECT_EQ(frozen.transform().position().x, -1.0f);
  EXPECT_EQ(frozen.velocity().x, 0.0f);
  // It is held on the slope, not sinking through it.
  const float surfaceAtMinusOne = std::tan(35 * 3.14159265f / 180) * 1 + 0.5f / std::cos(35 * 3.14159265f / 180);
  EXPECT_GT(frozen.transform().position().y, surfaceAtMinusOne);
  EXPECT_GT(free.transform().position().x, 2.0f);  // slid down to the right
}

TEST(Rigidbody2D, FreezeXFollowsATeleport) {
  PhysicsScene s;
  Rigidbody2D& body = s.dynamicBox("Body", {0, 0});
  body.setConstraints(RigidbodyConstraints2D::FreezePositionXAndRotation);
  // Without the constraint this speed would carry the body 0.5 units in the five steps.
  body.setVelocity({5, 0});
  s.steps(5);
  EXPECT_EQ(body.transform().position().x, 0.0f);
  // Passing the current y back in makes the jump purely sideways. The new x becomes the value that
  // is held from then on.
  body.transform().setPosition({-3.2f, body.transform().position().y});
  s.steps(5);
  EXPECT_EQ(body.transform().position().x, -3.2f);
  EXPECT_LT(body.transform().position().y, -0.1f);  // still falling
}

TEST(Rigidbody2D, FreezeRotationKeepsTheAngleUnderTorque) {
  PhysicsScene s;
  Rigidbody2D& frozen = s.dynamicBox("Frozen", {0, 0});
  // Box2D works in radians, so an angle converted there and back could come out slightly
  // different. The exact check below demands the value as written.
  frozen.transform().setRotation(180);
  frozen.setConstraints(RigidbodyConstraints2D::FreezeRotation);
  Rigidbody2D& free = s.dynamicBox("Free", {5, 0});
  for (Rigidbody2D* b : {&frozen, &free}) b->setGravityScale(0);
  // Both bodies get the same torque before each step, so the free one shows that it is enough to
  // turn an unfrozen box.
  for (int i = 0; i < 10; ++i) {
    frozen.addTorque(10);
    free.addTorque(10);
    s.steps(1);
  }
  EXPECT_EQ(frozen.transform().rotation(), 180.0f);  // exactly as written
  EXPECT_GT(free.transform().rotation(), 30.0f);     // counter-clockwise
  EXPECT_GT(free.angularVelocity(), 0.0f);
}

TEST(Rigidbody2D, KinematicMovesByItsVelocityAndIsNotPushed) {
  PhysicsScene s;
  Rigidbody2D& mover = s.dynamicBox("Mover", {0, 0});
  // dynamicBox leaves the default body type, so it has to be changed here.
  mover.setBodyType(RigidbodyType2D::Kinematic);
  mover.setVelocity({2, 0});
  Rigidbody2D& bullet = s.dynamicBox("Bullet", {4, 0});
  bullet.setGravityScale(0);
  // Heavy and fast, so a mover that could be pushed would clearly show it. The faces are 3 units
  // apart and close at 12 per second, so they meet after about 0.25 s, well inside the one second
  // run.
  bullet.setMass(50);
  bullet.setVelocity({-10, 0});
  s.steps(50);
  // 2 units per second for one second, as if nothing had been hit.
  EXPECT_NEAR(mover.transform().position().x, 2, 1e-3f);
  EXPECT_EQ(mover.transform().position().y, 0.0f);
  EXPECT_EQ(mover.velocity(), (Vector2{2, 0}));
  EXPECT_GT(bullet.velocity().x, 0.0f);  // bounced off the kinematic body
}

TEST(Rigidbody2D, SimulatedOffHoldsTheBodyAndOnReleasesIt) {
  PhysicsScene s;
  Rigidbody2D& body = s.dynamicBox("Body", {0, 10});
  s.steps(10);
  body.setSimulated(false);
  // Ten steps from rest have brought the body down to about 9.78, so it is held in mid-fall and
  // not at its starting height.
  const float heldAt = body.transform().position().y;
  s.steps(20);
  EXPECT_EQ(body.transform().position().y, heldAt);
  EXPECT_FALSE(body.isInSimulation());
  body.setSimulated(true);
  s.steps(5);
  EXPECT_LT(body.transform().position().y, heldAt);
}

TEST(Rigidbody2D, TransformWriteTeleportsTheBody) {
  PhysicsScene s;
  s.floor();
  Rigidbody2D& body = s.dynamicBox("Body", {0, 0.5f});
  s.steps(60);  // asleep on the floor by now
  body.transform().setPosition({5, 8});
  // One step carries the transform write over to the body before position() is read. That step may
  // already include a little falling, about 0.004 from rest, hence the wider tolerance for y.
  s.steps(1);
  EXPECT_NEAR(body.position().x, 5, 1e-4f);
  EXPECT_NEAR(body.position().y, 8, 0.05f);
  // Two seconds, while the fall of 7.5 units takes about 1.24 s.
  s.steps(100);  // woken by the teleport: falls back onto the floor
  EXPECT_NEAR(body.transform().position().y, 0.5f, kPositionTolerance);
}

TEST(Rigidbody2D, CopiedFromATemplateWithItsSettings) {
  PhysicsScene s;
  GameObject& original = s.run.world().activeScene().createTemplate("Piece");
  original.addComponent<BoxCollider2D>();
  Rigidbody2D& settings = original.addComponent<Rigidbody2D>();
  settings.setGravityScale(0);
  settings.setVelocity({1, 0});
  GameObject& a = s.run.world().instantiate(original);
  GameObject& b = s.run.world().instantiate(original);
  // Both copies start where the template stands. Moving one away keeps the two boxes from
  // overlapping and pushing each other off course.
  b.transform().setPosition({0, 5});
  s.steps(50);
  EXPECT_NEAR(a.transform().position().x, 1, 1e-3f);
  EXPECT_NEAR(b.transform().position().x, 1, 1e-3f);
  EXPECT_EQ(b.transform().position().y, 5.0f);
  EXPECT_EQ(original.transform().position().x, 0.0f);  // the template never moves
  // Two and not three: the template has a Rigidbody2D but does not count as a body in the world.
  EXPECT_EQ(s.physics.bodyCount(), 2u);
}

}  // namespace
