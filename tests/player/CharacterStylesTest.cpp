/*
 * Checks that choosing a character style copies its settings to the player's controller, trail and
 * renderer and leaves just that style's collider enabled. The helper adds three styles to a
 * character from the game scene; tests either pick one directly or run a step and see which one
 * the saved profile selects.
 */
#include "player/CharacterStyles.h"

#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

namespace {

using beatclimb::CharacterStyles;
using beatclimb::PlayerController;
using player_test::GameScene;

// Three styles with their own collider on the character, all off as the
// scene leaves them.
struct StyledCharacter {
  // controller refers to an object owned by the scene, so the scene must be declared first and
  // outlive this helper.
  explicit StyledCharacter(GameScene& s) : controller(s.character({0, 0})) {
    platform::GameObject& o = controller.gameObject();
    styles = &o.addComponent<CharacterStyles>();
    styles->player = controller;
    for (int i = 0; i < 3; ++i) {
      beatclimb::Style style;
      auto& shape = o.addComponent<platform::BoxCollider2D>(platform::Vector2{1.0f + 0.1f * i, 1});
      shape.setEnabled(false);
      style.collider = shape;
      style.sprite = platform::Sprite::shape(i == 0 ? platform::SpriteShape::Box : platform::SpriteShape::Circle);
      // The numbers grow with i so that each style can be told apart: style 2 has offset 0.32,
      // stretch 1.4, trail width 3 and angle 20.
      style.collisionPlacementOffset = 0.3f + 0.01f * i;
      style.stretchAmount = 1.2f + 0.1f * i;
      style.trailWidth = 1.0f + i;
      style.spriteAngle = 10.0f * i;
      styles->styles.push_back(style);
    }
  }
  bool colliderOn(int i) const { return styles->styles[static_cast<std::size_t>(i)].collider->enabled(); }

  PlayerController& controller;
  CharacterStyles* styles = nullptr;
};

TEST(CharacterStyles, AppliesTheChosenStyleAndOnlyItsCollider) {
  GameScene s;
  StyledCharacter c(s);
  c.styles->SetCharacterStyle(2);
  EXPECT_FLOAT_EQ(c.controller.collisionPlacementOffset, 0.32f);
  EXPECT_FLOAT_EQ(c.controller.stretchAmount, 1.4f);
  EXPECT_EQ(c.controller.trail->widthMultiplier(), 3);
  EXPECT_EQ(c.controller.playerRenderer->transform().localRotation(), 20);
  EXPECT_TRUE(c.colliderOn(2));

  c.styles->SetCharacterStyle(1);
  EXPECT_TRUE(c.colliderOn(1));
  EXPECT_FALSE(c.colliderOn(2)) << "the previous style's shape no longer touches anything";
  EXPECT_FALSE(c.colliderOn(0));
}

TEST(CharacterStyles, AnUnknownStyleFallsBackToTheDefault) {
  GameScene s;
  StyledCharacter c(s);
  // Starting from style 1 makes the fall back to style 0 a visible change; 7 is past the end of
  // the list and -1 before it.
  c.styles->SetCharacterStyle(1);
  for (const int id : {7, -1}) {
    c.styles->SetCharacterStyle(id);
    EXPECT_TRUE(c.colliderOn(0)) << id;
    EXPECT_FALSE(c.colliderOn(1)) << id;
    EXPECT_FLOAT_EQ(c.controller.collisionPlacementOffset, 0.3f) << id;
  }
}

TEST(CharacterStyles, StartsInTheProfilesStyleOrTheDefaultWithoutOne) {
  testing_support::ScopedDataPath data;
  {
    // The inner block ends this scene before the profile is saved, so the second scene starts
    // afresh and finds it on its first step.
    GameScene s;
    StyledCharacter c(s);
    s.steps(1);
    EXPECT_TRUE(c.colliderOn(0)) << "no profile: style 0";
  }
  beatclimb::UserData profile;
  profile.charStyleSelected = 2;
  ASSERT_TRUE(beatclimb::FileHandler::saveUserData(profile));
  GameScene s;
  StyledCharacter c(s);
  s.steps(1);
  EXPECT_TRUE(c.colliderOn(2));
  EXPECT_FALSE(c.colliderOn(0));
}

}  // namespace
