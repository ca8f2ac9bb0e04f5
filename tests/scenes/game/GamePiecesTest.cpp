// The game's pieces as the scene data makes them, in a physics world set up
// as the game scene sets it up: what the aiming ray sees, what the hazard
// sweeps away, what the character touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameWorldData.h"

namespace beatclimb::game {
namespace {

using platform::GameObject;
using platform::Vector2;

// Notes the other side of every contact by name.
class Contacts : public platform::Behaviour {
 public:
  explicit Contacts(std::vector<std::string>& seen) : seen_(&seen) {}
  void onCollisionEnter(const platform::Collision& c) override { seen_->push_back(c.gameObject().name()); }
  void onTriggerEnter(platform::Collider& c) override { seen_->push_back(c.gameObject().name()); }

 private:
  std::vector<std::string>* seen_;
};

// The game's physics settings and a copy of each template, by pool key, on
// 0.02 s frames (one fixed step each).
class GamePieces : public ::testing::Test {
 protected:
  GamePieces() {
    run.engine().addSubsystem<platform::PhysicsWorld2D>();
    run.registerScene(2, [this](platform::Scene& scene) {
      configurePhysics();
      for (const Pool& pool : buildPieceTemplates(scene)) templates[pool.tag] = pool.templateObject;
    });
    run.loadScene(2);
  }

  GameObject& place(const std::string& key, Vector2 at, const std::string& name) {
    GameObject& copy = run.world().instantiate(*templates.at(key));
    copy.setName(name);
    copy.transform().setPosition({at.x, at.y, 0});
    return copy;
  }
  GameObject& rightWall() {
    GameObject& wall = place("r_wall", {kWallOffset, 50}, "RightWall");
    wall.transform().setLocalScale({1, 100, 0});
    return wall;
  }

  platform::HeadlessRunner run{0.02};
  std::map<std::string, platform::ObjectRef> templates;
};

TEST_F(GamePieces, TheAimingRaySeesWallsAndLedgesThroughGemsPadsAndDeathCubes) {
  rightWall();
  place("scores", {0.5f, 5}, "Gem");
  place("launchpad", {2.5f, 5}, "Pad");
  place("obstacle_right", {3, 9}, "Tip");
  GameObject& cube = place("death_cube", {2.5f, 13}, "Cube");
  cube.setLayer(kRightDeathCubeLayer);
  run.run(1);

  const auto across = platform::Physics2D::raycast({-2, 5}, {1, 0}, platform::Physics2D::kUnlimited, kJumpMask);
  ASSERT_TRUE(across);
  EXPECT_EQ(across->collider->gameObject().name(), "RightWall");
  EXPECT_NEAR(across->point.x, kWallOffset - kWallWidth / 2, 1e-3f) << "the wall's face";

  const auto ledge = platform::Physics2D::raycast({-2, 9}, {1, 0}, platform::Physics2D::kUnlimited, kJumpMask);
  ASSERT_TRUE(ledge);
  EXPECT_EQ(ledge->collider->gameObject().name(), "Tip");
  EXPECT_EQ(ledge->collider->tag(), "Wall");

  const auto pastCube = platform::Physics2D::raycast({-2, 13}, {1, 0}, platform::Physics2D::kUnlimited, kJumpMask);
  ASSERT_TRUE(pastCube);
  EXPECT_EQ(pastCube->collider->gameObject().name(), "RightWall");
}

// The hazard is a kinematic trigger moved by code: it must notice the static
// obstacle pieces, pads and cubes it passes, and nothing it has no business with.
TEST_F(GamePieces, TheHazardSweepsObstaclesPadsAndCubesButNotGemsOrWalls) {
  rightWall();
  place("obstacle", {2, 4}, "Tile");
  place("empty", {kWallOffset, 4}, "Cap");
  place("launchpad", {-2, 6}, "Pad");
  GameObject& cube = place("death_cube", {-3, 8}, "Cube");
  cube.setLayer(kLeftDeathCubeLayer);
  place("scores", {0, 10}, "Gem");

  std::vector<std::string> swept;
  GameObject& hazard = run.world().createObject("Hazard");
  hazard.setLayer(kDestructerLayer);
  hazard.transform().setPosition({0, -5, 0});
  hazard.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
  hazard.addComponent<platform::BoxCollider2D>(Vector2{kDestructerWidth, 2}).setTrigger(true);
  hazard.addComponent<Contacts>(swept);
  for (int step = 0; step < 40; ++step) {
    hazard.transform().setPosition({0, -5 + 0.5f * static_cast<float>(step), 0});
    run.run(1);
  }
  std::sort(swept.begin(), swept.end());
  EXPECT_EQ(swept, (std::vector<std::string>{"Cap", "Cube", "Pad", "Tile"}));
}

// Friction 0 on the character: a jump that lands on a wall keeps its
// vertical speed, which the slide then adds to.
TEST_F(GamePieces, ALandingOnAWallKeepsTheJumpsVerticalSpeed) {
  rightWall();
  GameObject& character = run.world().createObject("Character");
  character.setLayer(kPlayerLayer);
  character.transform().setPosition({1.5f, 5, 0});
  character.transform().setLocalScale({kBaseScale, kBaseScale, 0});
  auto& body = character.addComponent<platform::Rigidbody2D>();
  body.setGravityScale(0);
  body.setConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
  auto& box = character.addComponent<platform::BoxCollider2D>(Vector2{kCharacterColliderSize, kCharacterColliderSize});
  box.setFriction(kCharacterFriction);
  box.setBounciness(kBounciness);
  body.setVelocity({10, 6});
  run.run(20);
  EXPECT_NEAR(body.velocity().x, 0, 1e-3f) << "stopped by the wall, not bounced off it";
  EXPECT_NEAR(body.velocity().y, 6, 1e-3f);
  EXPECT_NEAR(character.transform().position().x, kWallOffset - kWallWidth / 2 - kBaseScale / 2, 0.02f);
}

// Sliding up a wall past an obstacle's cap (inside the wall, flush with its
// face) must not touch the cap: a contact there would become the surface the
// character last touched, and a jump from "Empty Wall" goes nowhere.
TEST_F(GamePieces, SlidingPastACapTouchesOnlyTheWall) {
  rightWall();
  place("empty", {kWallOffset, 4}, "Cap");
  std::vector<std::string> touched;
  GameObject& character = run.world().createObject("Character");
  character.setLayer(kPlayerLayer);
  character.transform().setPosition({kWallOffset - kWallWidth / 2 - kBaseScale / 2, 1, 0});
  character.transform().setLocalScale({kBaseScale, kBaseScale, 0});
  auto& body = character.addComponent<platform::Rigidbody2D>();
  body.setGravityScale(0);
  body.setConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
  character.addComponent<platform::BoxCollider2D>().setFriction(kCharacterFriction);
  character.addComponent<Contacts>(touched);
  body.setVelocity({0.5f, 8});
  run.run(60);
  EXPECT_GT(character.transform().position().y, 6) << "slid past the cap";
  EXPECT_EQ(touched, (std::vector<std::string>{"RightWall"}));
}

// Knocked pieces turn dynamic and fall: through the course, not onto a ledge
// below where they would pile up.
TEST_F(GamePieces, KnockedPiecesFallThroughTheLedgesBelow) {
  rightWall();
  place("obstacle", {2, 2}, "Ledge");
  GameObject& knocked = place("obstacle", {2, 8}, "Knocked");
  knocked.getComponent<platform::Rigidbody2D>()->setBodyType(platform::RigidbodyType2D::Dynamic);
  knocked.getComponent<platform::Rigidbody2D>()->setGravityScale(1);
  run.run(75);  // 1.5 s: 11 units of free fall
  EXPECT_LT(knocked.transform().position().y, 0);
}

}  // namespace
}  // namespace beatclimb::game
