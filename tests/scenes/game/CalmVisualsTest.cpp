// Calm visuals in the course: the game's pieces as the scene makes them with
// and without the setting, driven as a run drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "pipeline/References.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "player/PlayerController.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameWorldData.h"
#include "support/TempDir.h"
#include "visuals/AudioPeer.h"
#include "world/DeathCubeManipulator.h"
#include "world/LevelBuilder.h"

namespace beatclimb::game {
namespace {

using platform::Color;
using platform::GameObject;

// The pieces and the character of a motion, on 0.02 s frames (one fixed step
// each), with band levels the test sets: the music's object is there, its
// analysis switched off.
class CalmVisualsTest : public ::testing::TestWithParam<bool> {
 protected:
  CalmVisualsTest() {
    References::visColor_1 = kCharacter;
    run.engine().addSubsystem<platform::PhysicsWorld2D>();
    run.registerScene(2, [this](platform::Scene& scene) {
      configurePhysics();
      for (const Pool& pool : buildPieceTemplates(scene, motion())) templates[pool.tag] = pool.templateObject;
      player = &buildPlayer(scene, motion());
      auto& peer = scene.createObject("Bands").addComponent<AudioPeer>();
      peer.setEnabled(false);
      bands = &peer;
      References::peer = peer;
    });
    run.loadScene(2);
  }
  ~CalmVisualsTest() override {
    References::peer = saved_.peer;
    References::visColor_1 = saved_.color;
  }
  bool calm() const { return GetParam(); }
  const Motion& motion() const { return calm() ? kCalmMotion : kFullMotion; }

  GameObject& place(const std::string& key, platform::Vector2 at) {
    GameObject& copy = run.world().instantiate(*templates.at(key));
    copy.transform().setPosition({at.x, at.y, 0});
    return copy;
  }

  static constexpr Color kCharacter{1, 0, 1, 1};  // far from the pads' green

  testing_support::ScopedDataPath data;
  platform::HeadlessRunner run{0.02};
  std::map<std::string, platform::ObjectRef> templates;
  PlayerController* player = nullptr;
  AudioPeer* bands = nullptr;

 private:
  struct Saved {
    platform::Handle<AudioPeer> peer = References::peer;
    Color color = References::visColor_1;
  } saved_;
};

// A loud beat throws a cube from its narrowest to its widest in one step;
// calm, it grows and falls back at its eased pace, between the same widths.
TEST_P(CalmVisualsTest, ADeathCubeFollowsABeatAtOnceOrAtItsEasedPace) {
  GameObject& cube = place("death_cube", {0, 10});
  auto* manipulator = cube.getComponent<DeathCubeManipulator>();
  manipulator->side = true;
  run.run(30);  // at rest: the narrowest
  const auto width = [&] { return cube.transform().localScale().x; };
  ASSERT_FLOAT_EQ(width(), kDeathCubeMinSize);

  bands->bufferBand[0] = 1;  // loud enough for the widest
  run.run(1);
  if (calm()) EXPECT_NEAR(width(), kDeathCubeMinSize + kCalmMotion.deathCubeWidthStep, 1e-4f);
  else EXPECT_FLOAT_EQ(width(), kDeathCubeMaxSize);
  float previous = width();
  for (int step = 0; step < 60; ++step) {
    run.run(1);
    EXPECT_LE(width() - previous, calm() ? kCalmMotion.deathCubeWidthStep + 1e-4f : 0.0f) << "step " << step;
    previous = width();
  }
  EXPECT_FLOAT_EQ(width(), kDeathCubeMaxSize) << "as wide at its fullest";
  // Its wall-side edge stays on the wall's face while it grows.
  EXPECT_NEAR(cube.transform().position().x + width() / 2, kWallOffset - 0.5f, 1e-4f);

  bands->bufferBand[0] = 0;
  run.run(1);
  EXPECT_FLOAT_EQ(width(), calm() ? kDeathCubeMaxSize - kCalmMotion.deathCubeWidthStep : kDeathCubeMinSize);
}

// Touched, a pad lights up in the character's colour; calm, it only warms
// towards it.
TEST_P(CalmVisualsTest, APadLightsUpInTheCharactersColourOrWarmsTowardsIt) {
  run.run(1);
  GameObject& pad = place("launchpad", {0, 20});
  const platform::Vector3 at = player->transform().position();
  pad.transform().setPosition(at);
  run.run(20);  // the light-up's blend takes 12 frames; it stays lit for a second
  const Color lit = pad.getComponent<platform::SpriteRenderer>()->color();
  const Color expected = calm() ? Color::lerp(kPadColor, kCharacter, kCalmMotion.padLightUp) : kCharacter;
  EXPECT_NEAR(lit.r, expected.r, 1e-3f);
  EXPECT_NEAR(lit.g, expected.g, 1e-3f);
  EXPECT_NEAR(lit.b, expected.b, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Motion, CalmVisualsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Calm" : "Full"; });

// The scene takes the setting: its builder's cubes ease with it, not without.
TEST(CalmGameScene, TheSettingReachesThePiecesTheBuilderPlaces) {
  testing_support::ScopedDataPath data;
  for (const bool calm : {false, true}) {
    platform::HeadlessRunner run{0.02};
    run.engine().addSubsystem<platform::PhysicsWorld2D>();
    run.registerScene(2, [calm](platform::Scene& scene) { buildGameScene(scene, {.calmVisuals = calm}); });
    run.loadScene(2);
    const auto* builder = platform::GameObject::find(kLevelBuilderName)->getComponent<LevelBuilder>();
    const auto cubes = std::find_if(builder->pools.begin(), builder->pools.end(),
                                    [](const Pool& p) { return p.tag == "death_cube"; });
    ASSERT_NE(cubes, builder->pools.end());
    EXPECT_EQ(cubes->templateObject->getComponent<DeathCubeManipulator>()->maxWidthStep,
              calm ? kCalmMotion.deathCubeWidthStep : 0.0f);
  }
}

}  // namespace
}  // namespace beatclimb::game
