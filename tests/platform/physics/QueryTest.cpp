/*
 * Asks the physics world what a ray or a point hits and compares the answer with geometry worked
 * out by hand. The queries name no world, so a PhysicsScene has to exist before they are called.
 * The ray table runs one fixed pair of boxes with different rays and masks, while the other query
 * tests change one thing, such as position, trigger flag or enabled state, and ask again without a
 * step. The collider tests at the end check that shapes follow the transform's scale and that an
 * outline without area does no harm.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsScene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

// A row with an empty expected name is a miss, and its expectedDistance is not read.
struct RayCase {
  const char* name;
  Vector2 origin;
  Vector2 direction;
  float distance;
  std::uint32_t mask;
  const char* expected;  // object hit, or "" for none
  float expectedDistance;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name << ": from (" << c.origin.x << ", " << c.origin.y << ") along (" << c.direction.x << ", "
      << c.direction.y << ") for " << c.distance << ", mask 0x" << std::hex << c.mask << std::dec << ", hits "
      << (*c.expected ? c.expected : "nothing");
}

class RaycastTest : public testing::TestWithParam<RayCase> {};

// Two boxes on the x axis: "Near" (layer 8) spans x 2.5..3.5, "Far" (layer 9) 5.5..6.5.
TEST_P(RaycastTest, HitsTheNearestShapeInTheMask) {
  const RayCase& c = GetParam();
  PhysicsScene s;
  s.box("Near", {3, 0}).setLayer(8);
  s.box("Far", {6, 0}).setLayer(9);
  const std::optional<RaycastHit2D> hit = Physics2D::raycast(c.origin, c.direction, c.distance, c.mask);
  // A miss has to return here, because the checks further down dereference the hit.
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  // ASSERT ends the test on a missing hit, so the lines below never read an empty optional.
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
  // Adding the distance to x alone works because the rows that hit run along +x. They enter
  // through a left face, whose normal points back at -1.
  EXPECT_NEAR(hit->point.x, c.origin.x + c.expectedDistance, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-5f);
}

// The distance is in world units whatever the length of the direction: from x = -4000 with
// direction 7 the near face at 2.5 is 4002.5 away, not a seventh of that. The "tooShort" ray ends
// at x = 2, half a unit before that face. A zero direction counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    testing::Values(RayCase{"nearestOfTwo", {0, 0}, {1, 0}, 100, Physics2D::kAllLayers, "Near", 2.5f},
                    RayCase{"maskSkipsTheNearOne", {0, 0}, {1, 0}, 100, Physics2D::layerBit(9), "Far", 5.5f},
                    RayCase{"maskOfNeither", {0, 0}, {1, 0}, 100, Physics2D::layerBit(10), "", 0},
                    RayCase{"tooShort", {0, 0}, {1, 0}, 2, Physics2D::kAllLayers, "", 0},
                    RayCase{"unlimitedAndNotUnitLength", {-4000, 0}, {7, 0}, Physics2D::kUnlimited,
                            Physics2D::kAllLayers, "Near", 4002.5f},
                    RayCase{"pointingAway", {0, 0}, {-1, 0}, 100, Physics2D::kAllLayers, "", 0},
                    RayCase{"zeroDirection", {0, 0}, {0, 0}, 100, Physics2D::kAllLayers, "", 0}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(Physics2DQueries, SeeTransformWritesAtOnce) {
  PhysicsScene s;
  GameObject& wall = s.box("Wall", {3, 0});
  // The left face moves from 2.5 to 9.5. The points below lie inside the new box and at the centre
  // of the old one, so a stale shape would fail both checks.
  wall.transform().setPosition({10, 0});  // no step in between
  const auto hit = Physics2D::raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, 9.5f, 1e-4f);
  EXPECT_EQ(Physics2D::overlapPoint({10.2f, 0.2f}), wall.getComponent<Collider>());
  EXPECT_EQ(Physics2D::overlapPoint({3, 0}), nullptr);
}

// The aiming ray from the character passes a gem (a trigger on the same
// layer as the walls) on its way to the wall behind it.
TEST(Physics2DQueries, TriggersAreFoundOnlyWhenTheSettingOrTheQueryAsks) {
  struct Case {
    bool setting;
    QueryTriggers query;
    const char* expected;
  };
  // In the last two cases the setting and the query argument disagree, and the argument wins.
  for (const Case& c : {Case{true, QueryTriggers::UseSetting, "Gem"}, Case{false, QueryTriggers::UseSetting, "Wall"},
                        Case{true, QueryTriggers::Ignore, "Wall"}, Case{false, QueryTriggers::Hit, "Gem"}}) {
    // A new scene for each case: the check of the default below relies on the setting starting as
    // true again after the previous case changed it.
    PhysicsScene s;
    s.box("Wall", {6, 0});
    GameObject& gem = s.box("Gem", {3, 0});
    gem.getComponent<BoxCollider2D>()->setTrigger(true);
    EXPECT_TRUE(Physics2D::queriesHitTriggers()) << "the default";
    Physics2D::setQueriesHitTriggers(c.setting);
    const auto hit = Physics2D::raycast({0, 0}, {1, 0}, Physics2D::kUnlimited, Physics2D::kAllLayers, c.query);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected) << c.setting << " " << static_cast<int>(c.query);
    // The wall spans x 5.5..6.5, so at x = 3 there is either the gem or nothing.
    Collider* inGem = Physics2D::overlapPoint({3, 0}, Physics2D::kAllLayers, c.query);
    EXPECT_EQ(inGem != nullptr, std::string(c.expected) == "Gem");
  }
}

TEST(Physics2DQueries, DisabledCollidersAreNotFound) {
  PhysicsScene s;
  GameObject& wall = s.box("Wall", {3, 0});
  // Only the collider is switched off; its object stays active.
  wall.getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}).has_value());
  wall.getComponent<BoxCollider2D>()->setEnabled(true);
  EXPECT_TRUE(Physics2D::raycast({0, 0}, {1, 0}).has_value());
}

TEST(Colliders, BoxFollowsTheTransformScale) {
  PhysicsScene s;
  GameObject& wall = s.box("Wall", {0, 0});
  wall.transform().setLocalScale({4, 1, 0});  // depth 0, as the game writes it
  // Width 1 times scale 4 puts the left face at -2; with scale 2 it is at -1.
  EXPECT_NEAR(Physics2D::raycast({-10, 0}, {1, 0})->point.x, -2, 1e-4f);
  wall.transform().setLocalScale({2, 1, 0});
  EXPECT_NEAR(Physics2D::raycast({-10, 0}, {1, 0})->point.x, -1, 1e-4f);
  // A parent's scale counts too, and the offset scales with it.
  GameObject& parent = s.run.world().createObject("Parent");
  parent.transform().setLocalScale({3, 3, 1});
  // With false the wall keeps its local values, so its world scale becomes 6 by 3. The offset of 1
  // then lifts the centre to y = 3, and half the height of 3 adds 1.5, which gives a top face at
  // 4.5.
  wall.setParent(&parent, false);
  wall.getComponent<BoxCollider2D>()->setOffset({0, 1});
  EXPECT_NEAR(Physics2D::raycast({0, 10}, {0, -1})->point.y, 3 + 1.5f, 1e-4f);
}

TEST(Colliders, RescalingKeepsTheContact) {
  // The character crouches (changes scale) every step while it slides.
  PhysicsScene s;
  s.floor();
  s.log(*s.run.world().find("Floor"));
  // Starts 0.05 above the floor, a fall of about 0.1 s, so the contact has begun before the ten
  // steps (0.2 s) are over.
  Rigidbody2D& body = s.dynamicBox("Box", {0, 0.55f});
  s.steps(10);
  for (int i = 0; i < 20; ++i) {
    // Only the width alternates, between 0.8 and 1. The height stays the same, so the underside
    // never leaves the floor.
    body.transform().setLocalScale({i % 2 ? 1.0f : 0.8f, 1, 0});
    s.steps(1);
  }
  int enters = 0, exits = 0;
  for (const std::string& line : s.linesOf("Floor")) {
    enters += line.find(" enter ") != std::string::npos;
    exits += line.find(" exit ") != std::string::npos;
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
}

TEST(Colliders, UnusablePolygonGivesNoShapeAndNoCrash) {
  PhysicsScene s;
  s.floor();
  GameObject& o = s.run.world().createObject("Line");
  o.transform().setPosition({0, 2});
  // Three points on one line enclose no area, so the body has nothing to collide with.
  PolygonCollider2D& poly = o.addComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}});
  Rigidbody2D& body = o.addComponent<Rigidbody2D>();
  s.steps(50);
  // The floor's underside is at y = -1, so the body has passed right through.
  EXPECT_LT(body.transform().position().y, -1.0f);  // nothing to stop it
  poly.setPoints({{-0.5f, 0}, {0.5f, 0}, {0, 1}});  // usable again: it is rebuilt
  body.transform().setPosition({0, 2});
  // Clears the speed gathered in one second of falling, so the second drop starts from rest. The
  // new outline has its base at local y = 0, which is why the origin comes to rest at floor
  // height.
  body.setVelocity({0, 0});
  s.steps(100);
  EXPECT_NEAR(body.transform().position().y, 0, 0.02f);
}

}  // namespace
