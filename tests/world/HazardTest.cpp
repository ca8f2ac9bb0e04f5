// Death cubes and the destructer.
#include <gtest/gtest.h>

#include "WorldScene.h"
#include "platform/physics/Collision.h"
#include "world/DestructerScript.h"

namespace {

using beatclimb::DeathCubeManipulator;
using beatclimb::DestructerScript;
using beatclimb::PlayerController;
using world_test::WorldScene;

struct CubeScene : WorldScene {
  CubeScene() {
    musicPlayer(10);
    character = &GameScene::character({0, 0});
    character->body->setGravityScale(0);
  }
  DeathCubeManipulator& cube(platform::Vector2 at, bool right = false) {
    platform::GameObject& o = world().instantiate(deathCubeTemplate());
    o.transform().setPosition({at.x, at.y, -0.5f});
    auto& c = *o.getComponent<DeathCubeManipulator>();
    c.side = right;
    c.peerIndex = 3;
    return c;
  }
  // The destructer as the scene has it: found by name, tagged, a kinematic
  // trigger moved by its own script.
  DestructerScript& destructer(float y, bool active = true) {
    platform::GameObject& o = world().createObject("Destructer");
    o.setTag("Deathstructer");
    o.setActive(active);
    o.transform().setPosition({0, y, 0});
    o.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
    o.addComponent<platform::BoxCollider2D>(platform::Vector2{8, 1}).setTrigger(true);
    auto& d = o.addComponent<DestructerScript>();
    d.player = *character;
    return d;
  }
  void touchCharacter(DeathCubeManipulator& c) {
    const platform::Collision hit(*c.gameObject().getComponent<platform::BoxCollider2D>(),
                                  *character->gameObject().getComponent<platform::BoxCollider2D>(), {0, 0}, {0, 1},
                                  true);
    c.onCollisionEnter(hit);
  }
  platform::Collider& colliderOf(platform::GameObject& o) { return *o.getComponent<platform::BoxCollider2D>(); }

  PlayerController* character = nullptr;
};

struct WidthCase {
  const char* name;
  float band;
  bool right;
  float width;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class CubeWidth : public ::testing::TestWithParam<WidthCase> {};

// minSize 0.5, maxSize 2, one unit of width per unit of band level; the
// wall-side edge stays on the inner face at +-3.5.
TEST_P(CubeWidth, PulsesWithItsBandBetweenTheLimits) {
  const WidthCase& k = GetParam();
  CubeScene s;
  DeathCubeManipulator& c = s.cube({k.right ? 3.0f : -3.0f, 6}, k.right);
  s.peer().bufferBand[3] = k.band;
  s.steps(1);
  EXPECT_FLOAT_EQ(c.transform().localScale().x, k.width);
  EXPECT_FLOAT_EQ(c.transform().position().x, k.right ? 3.5f - k.width / 2 : -3.5f + k.width / 2);
  EXPECT_EQ(c.transform().position().y, 6);
}

INSTANTIATE_TEST_SUITE_P(Bands, CubeWidth,
                         ::testing::Values(WidthCase{"silent_is_narrowest", 0, false, 0.5f},
                                           WidthCase{"half_way", 0.7f, true, 1.2f},
                                           WidthCase{"loud_stops_at_widest", 5, false, 2},
                                           WidthCase{"a_buffer_dipping_below_zero_narrows_it", -0.3f, true, 0.2f},
                                           WidthCase{"never_flat_or_inside_out", -0.9f, false,
                                                     DeathCubeManipulator::kNarrowest}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeathCube, KillsWhileItWorksAndNotOnceTheDestructerKnockedIt) {
  CubeScene s;
  DeathCubeManipulator& working = s.cube({-3, 40});
  s.touchCharacter(working);
  EXPECT_TRUE(s.character->isDead);
  EXPECT_EQ(s.character->deathObject.get(), &working.gameObject());

  CubeScene t;
  DeathCubeManipulator& knocked = t.cube({-3, 40});
  DestructerScript& d = t.destructer(40);
  d.setEnabled(false);  // held in place: only its contact matters here
  t.steps(2);
  EXPECT_FALSE(knocked.working);
  EXPECT_EQ(knocked.body->bodyType(), platform::RigidbodyType2D::Dynamic);
  EXPECT_EQ(knocked.renderer->color(), knocked.notWorkingColor);
  t.touchCharacter(knocked);
  EXPECT_FALSE(t.character->isDead);
}

TEST(DeathCube, AKnockedCubeFindsTheDestructerWhenItComesAndRetiresFarBelowIt) {
  CubeScene s;
  DeathCubeManipulator& c = s.cube({-3, 10});
  s.steps(1);  // first active while there is no destructer to find
  platform::GameObject& d = s.destructer(0, false).gameObject();
  c.onTriggerEnter(s.colliderOf(d));
  c.body->setGravityScale(0);
  s.steps(2);
  EXPECT_TRUE(c.gameObject().activeSelf());

  // The destructer comes back (after a pause, say) far above the cube.
  d.getComponent<DestructerScript>()->setEnabled(false);
  d.transform().setPosition({0, 41, 0});
  d.setActive(true);
  s.steps(1);
  EXPECT_FALSE(c.gameObject().activeSelf());

  // Placed again, it works again.
  c.gameObject().setActive(true);
  EXPECT_TRUE(c.working);
  EXPECT_EQ(c.renderer->color(), c.workingColor);
}

// The builder places the one cube of its pool again while the knocked cube
// is still falling (well within 30 units of the destructer): activating an
// active object is no new enable, so it stays out of service.
TEST(DeathCube, AKnockedCubePlacedAgainWhileActiveStaysHarmlessUntilItIsRetired) {
  WorldScene s;
  world_test::PoolSizes sizes;
  sizes.deathCubes = 1;
  beatclimb::LevelBuilder& b = s.builder(world_test::emptyLevel(10), 10, sizes);
  PlayerController& character = s.character({0, 0});
  character.body->setGravityScale(0);
  platform::GameObject& destructer = s.block("Destructer", "Deathstructer", player_test::kDestructerLayer, {0, -5});
  destructer.getComponent<platform::BoxCollider2D>()->setTrigger(true);
  s.steps(1);

  b.PlaceObstacle(1, false, 10, true);
  platform::GameObject& cubeObject = *b.poolDictionary.at("death_cube").front();
  auto& cube = *cubeObject.getComponent<DeathCubeManipulator>();
  s.steps(1);
  ASSERT_TRUE(cube.working);
  const float width = cube.transform().localScale().x;
  cube.onTriggerEnter(*destructer.getComponent<platform::BoxCollider2D>());
  s.steps(2);  // knocked: it falls
  ASSERT_LT(cube.transform().position().y, 10);

  b.PlaceObstacle(2, true, 14, true);
  EXPECT_TRUE(cubeObject.activeSelf());
  EXPECT_FALSE(cube.working);
  EXPECT_EQ(cube.renderer->color(), cube.notWorkingColor);
  EXPECT_EQ(cube.body->bodyType(), platform::RigidbodyType2D::Static) << "the placement still makes it static";
  s.peer().bufferBand.fill(5);  // loud enough for the widest cube, were it pulsing
  s.steps(2);
  EXPECT_EQ(cube.transform().localScale().x, width);
  EXPECT_EQ(cube.transform().position().x, 3) << "where the builder put it, not pulled to the wall face";
  EXPECT_EQ(cube.transform().position().y, 14);
  const platform::Collision hit(*cubeObject.getComponent<platform::BoxCollider2D>(),
                                *character.gameObject().getComponent<platform::BoxCollider2D>(), {0, 0}, {0, 1}, true);
  cube.onCollisionEnter(hit);
  EXPECT_FALSE(character.isDead);

  // Retired in between, its next placement brings it back into service.
  cubeObject.setActive(false);
  b.PlaceObstacle(1, false, 20, true);
  EXPECT_TRUE(cube.working);
  EXPECT_EQ(cube.renderer->color(), cube.workingColor);
}

// minDistanceFromPlayer 10, one unit a step, the character still at y = 0.
TEST(Destructer, IsPulledUpToItsDistanceRisesAndKillsFiveUnitsInside) {
  CubeScene s;
  DestructerScript& d = s.destructer(-40);
  d.baseSpeed = 1;
  d.peerMultiplier = 2;
  d.minDistanceFromPlayer = 10;
  s.peer().AVG = 0;
  s.steps(1);
  EXPECT_FLOAT_EQ(d.transform().position().y, -10 + 1) << "pulled up, then its step's rise";
  EXPECT_EQ(d.transform().position().x, 0);

  s.peer().AVG = 0.5f;  // loud: two units a step
  s.steps(2);
  EXPECT_FLOAT_EQ(d.transform().position().y, -5);
  s.peer().AVG = 0;
  s.steps(10);  // y = 5: exactly at the limit, alive
  EXPECT_FALSE(s.character->isDead);
  s.steps(1);
  EXPECT_TRUE(s.character->isDead);
  EXPECT_EQ(s.character->deathObject.get(), nullptr);
}

TEST(Destructer, KnocksObstacleBlocksAwayAndTakesTheBasePieces) {
  CubeScene s;
  DestructerScript& d = s.destructer(0);
  platform::GameObject& block = s.obstacle({-3, 20});
  platform::GameObject& base = s.obstacle({-4, 20});
  base.setTag("Empty Wall");
  d.onTriggerEnter(s.colliderOf(block));
  d.onTriggerEnter(s.colliderOf(base));
  EXPECT_EQ(block.getComponent<platform::Rigidbody2D>()->bodyType(), platform::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(block.activeSelf());
  EXPECT_FALSE(base.activeSelf());
}

}  // namespace
