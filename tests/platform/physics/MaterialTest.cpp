#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

// The character flies into the right wall at 8 units per second across and
// 5 up, without gravity, as after a jump; the wall's face is at x = 3.5.
struct Landing {
  float characterFriction;
  float wallFriction;
  float characterBounciness;
  float wallBounciness;
  float vyAfter;  // units per second
  float vxAfter;
  const char* name;
};

// Cases print as their names in test listings, not as raw bytes.
void PrintTo(const Landing& c, std::ostream* os) { *os << c.name; }

// Friction mixes as sqrt(a * b), bounciness as max(a, b). With friction the
// impulse that stops the sideways motion (8 units per second) also takes up
// to 0.4 * 8 = 3.2 of the vertical speed; a bounciness of 0.5 sends the
// character back at half its approach speed.
class MaterialTest : public testing::TestWithParam<Landing> {};

TEST_P(MaterialTest, ALandingKeepsOrLosesVerticalSpeedAsTheMixedMaterialsSay) {
  const Landing& c = GetParam();
  PhysicsScene s;
  GameObject& wall = s.box("WallRight", {4, 0}, {1, 100});
  wall.getComponent<BoxCollider2D>()->setFriction(c.wallFriction);
  wall.getComponent<BoxCollider2D>()->setBounciness(c.wallBounciness);
  Rigidbody2D& body = s.dynamicBox("Player", {2.5f, 0}, {0.8f, 0.8f});
  body.setGravityScale(0);
  body.setConstraints(RigidbodyConstraints2D::FreezeRotation);
  body.gameObject().getComponent<BoxCollider2D>()->setFriction(c.characterFriction);
  body.gameObject().getComponent<BoxCollider2D>()->setBounciness(c.characterBounciness);
  body.setVelocity({8, 5});
  s.steps(15);
  EXPECT_NEAR(body.velocity().y, c.vyAfter, 0.05f);
  EXPECT_NEAR(body.velocity().x, c.vxAfter, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Mixes, MaterialTest,
                         testing::Values(Landing{0.4f, 0.4f, 0, 0, 5 - 3.2f, 0, "DefaultFrictionEatsSpeed"},
                                         Landing{0, 0.4f, 0, 0, 5, 0, "FrictionlessCharacter"},
                                         Landing{0.4f, 0, 0, 0, 5, 0, "FrictionlessWall"},
                                         Landing{0, 0, 0, 0.5f, 5, -4, "WallBounces"},
                                         Landing{0, 0, 0.5f, 0, 5, -4, "CharacterBounces"}),
                         [](const testing::TestParamInfo<Landing>& info) { return std::string(info.param.name); });

TEST(Materials, AChangeCountsForAContactThatGoesOn) {
  PhysicsScene s;
  s.floor();
  Rigidbody2D& body = s.dynamicBox("Box", {0, 0.5f});
  body.setConstraints(RigidbodyConstraints2D::FreezeRotation);
  s.steps(5);  // resting on the floor: the contact exists
  body.setVelocity({4, 0});
  s.steps(5);
  const float slowed = body.velocity().x;
  EXPECT_NEAR(slowed, 4 - 0.4f * 9.81f * 0.1f, 0.05f) << "friction 0.4 brakes by 0.4 g";
  body.gameObject().getComponent<BoxCollider2D>()->setFriction(0);
  s.steps(10);
  EXPECT_NEAR(body.velocity().x, slowed, 1e-3f) << "now it slides freely";
}

}  // namespace
