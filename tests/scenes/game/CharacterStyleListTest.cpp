// Each character style of the shop on the game's character: its picture,
// its collider (the only one enabled), its stretch, trail and wall distance.
#include <gtest/gtest.h>

#include <typeinfo>

#include "pipeline/References.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"
#include "player/CharacterStyles.h"
#include "player/PlayerController.h"
#include "scenes/game/CharacterStyleList.h"
#include "scenes/game/GameSceneParts.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

namespace beatclimb::game {
namespace {

// Builds the character in a scene of its own and wears the styles one after another. The
// constructor only registers the scene, so a test can write profile data before build() loads it.
class CharacterStyleListTest : public ::testing::Test {
 protected:
  CharacterStyleListTest() {
    run.engine().addSubsystem<platform::PhysicsWorld2D>();
    run.registerScene(2, [this](platform::Scene& scene) {
      configurePhysics();
      player = &buildPlayer(scene);
    });
  }
  // Loading runs the callback that sets player, so player and styles are null until this has been
  // called. The one frame lets the components start before a test looks at them.
  void build() {
    run.loadScene(2);
    run.run(1);
    styles = player->gameObject().getComponent<CharacterStyles>();
  }
  // The style count is static and outlives the test, so the value read when the fixture was made
  // goes back for the tests that follow.
  ~CharacterStyleListTest() override { References::charStyleCount = savedCount_; }
  // Looks only at the character's own object and keeps the order in which its components are
  // listed. Colliders of styles not worn are there too, but disabled.
  std::vector<platform::Collider*> enabledColliders() const {
    std::vector<platform::Collider*> out;
    for (platform::Collider* c : player->gameObject().getComponents<platform::Collider>())
      if (c->enabled()) out.push_back(c);
    return out;
  }

  // Declared before the runner, so it is made first and destroyed last: the data path stays in
  // place for as long as the scene lives.
  testing_support::ScopedDataPath data;
  platform::HeadlessRunner run{0.02};
  PlayerController* player = nullptr;
  CharacterStyles* styles = nullptr;

 private:
  int savedCount_ = References::charStyleCount;
};

TEST_F(CharacterStyleListTest, EveryStyleDressesTheCharacterInItsOwnShape) {
  build();
  ASSERT_NE(styles, nullptr);
  // The loop uses one id for both lists, so their sizes must agree before either is indexed.
  ASSERT_EQ(styles->styles.size(), kCharacterStyles.size());
  for (std::size_t id = 0; id < kCharacterStyles.size(); ++id) {
    const CharacterStyleDef& def = kCharacterStyles[id];
    SCOPED_TRACE(def.name);
    // Styles are changed on the same character without a reload, so whatever the previous style
    // left behind, such as its collider still enabled, would show in the checks below.
    styles->SetCharacterStyle(static_cast<int>(id));
    EXPECT_EQ(player->playerRenderer->sprite(), platform::Sprite::shape(def.shape));
    EXPECT_FLOAT_EQ(player->trail->widthMultiplier(), def.trailWidth);
    EXPECT_FLOAT_EQ(player->stretchAmount, def.stretchAmount);
    EXPECT_FLOAT_EQ(player->collisionPlacementOffset, def.collisionPlacementOffset);
    EXPECT_FLOAT_EQ(player->playerRenderer->transform().localRotation(), def.spriteAngle);
    const auto enabled = enabledColliders();
    // Fatal on failure, because the checks after it read enabled[0].
    ASSERT_EQ(enabled.size(), 1u) << "only the style's own collider";
    EXPECT_EQ(enabled[0], styles->styles[id].collider.get());
    // Checks the collider's kind as well as its identity: the cast gives null for another type.
    // Triangles and diamonds share the polygon collider.
    switch (def.outline) {
      case StyleOutline::Box: EXPECT_TRUE(dynamic_cast<platform::BoxCollider2D*>(enabled[0])); break;
      case StyleOutline::Circle: EXPECT_TRUE(dynamic_cast<platform::CircleCollider2D*>(enabled[0])); break;
      case StyleOutline::Triangle:
      case StyleOutline::Diamond: EXPECT_TRUE(dynamic_cast<platform::PolygonCollider2D*>(enabled[0])); break;
    }
    // The wall distance is where the shape's widest point meets a wall at
    // the standing size: half its outline, within what a contact leaves.
    EXPECT_NEAR(def.collisionPlacementOffset, def.outlineSize / 2 * kBaseScale, 0.02f);
    // Each style brings its own collider, so the friction has to be right on every one of them, or
    // landing on a wall would cost vertical speed in some styles only.
    EXPECT_FLOAT_EQ(enabled[0]->friction(), kCharacterFriction);
  }
  // An id this build does not offer dresses the default.
  styles->SetCharacterStyle(42);
  // The loop left the last style on, so finding style 0 here means the unknown id really changed
  // the character instead of being ignored.
  EXPECT_EQ(player->playerRenderer->sprite(), platform::Sprite::shape(kCharacterStyles[0].shape));
  EXPECT_EQ(enabledColliders().front(), styles->styles[0].collider.get());
}

TEST_F(CharacterStyleListTest, TheRunStartsInTheStyleTheProfileSelected) {
  References::charStyleCount = static_cast<int>(kCharacterStyles.size());
  // Saved before build(), since the style is taken up while the scene loads and starts.
  // SetCharacterStyle is not called in this test, so style 2 can only come from the saved data.
  ASSERT_TRUE(FileHandler::saveCharacterStyleData(2, true));
  build();
  EXPECT_EQ(player->playerRenderer->sprite(), platform::Sprite::shape(kCharacterStyles[2].shape));
  EXPECT_EQ(enabledColliders().size(), 1u);
  EXPECT_EQ(enabledColliders().front(), styles->styles[2].collider.get());
}

}  // namespace
}  // namespace beatclimb::game
