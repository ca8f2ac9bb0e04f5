// Gems: counted once per touch, of the kind they were placed as, and ready
// again when reused.
#include <gtest/gtest.h>

#include "WorldScene.h"

namespace {

using beatclimb::LevelMenuHandler;
using beatclimb::PointCollision;
using world_test::WorldScene;

// Wraps the world scene with a disabled run menu whose two counters the tests read. The canvas
// exists before a gem is made, so a gem can find its counter from its first activation on.
struct GemScene : WorldScene {
  GemScene() {
    platform::GameObject& canvas = world().createObject("LevelCanvas");
    menu = &canvas.addComponent<LevelMenuHandler>();
    menu->setEnabled(false);  // only its counts are used here
  }
  // The gem is switched off before its kind is set and on again after, because it takes its sprite
  // and colours when it becomes active, not when the flag changes.
  PointCollision& gem(platform::Vector2 at, bool note = false) {
    platform::GameObject& o = world().instantiate(gemTemplate());
    o.setActive(false);
    o.getComponent<PointCollision>()->isNoteGem = note;
    o.setActive(true);
    o.transform().setPosition({at.x, at.y, 0});
    return *o.getComponent<PointCollision>();
  }
  LevelMenuHandler* menu = nullptr;
};

TEST(Gem, CountsOnceWhileTheCharacterStaysOnItAndIsReadyAgainAfterTwoSeconds) {
  GemScene s;
  PointCollision& g = s.gem({0, 5});
  beatclimb::PlayerController& c = s.character({0, 5});
  // Without gravity the character stays on the gem instead of falling away during the steps.
  c.body->setGravityScale(0);
  s.steps(10);
  EXPECT_EQ(s.menu->gems, 1);
  EXPECT_EQ(s.menu->noteGems, 0);
  EXPECT_FALSE(g.renderer->enabled());
  EXPECT_FALSE(g.collider->enabled());

  // A second collider of the character entering in the same step counts nothing.
  g.onTriggerEnter(*c.gameObject().getComponent<platform::BoxCollider2D>());
  EXPECT_EQ(s.menu->gems, 1);

  // A step is 0.02 s, so these 100 steps last 2 s and, with those left of the first ten, end after
  // the gem has put itself away.
  s.steps(100);
  EXPECT_FALSE(g.gameObject().activeSelf()) << "gone 2 s after the burst, ready for reuse";
  EXPECT_TRUE(g.renderer->enabled());
  EXPECT_TRUE(g.collider->enabled());
}

TEST(Gem, PlacedAsANoteGemItLooksLikeOneAndCountsAsOne) {
  GemScene s;
  PointCollision& g = s.gem({0, 5});
  EXPECT_EQ(g.renderer->sprite(), g.normal);
  EXPECT_EQ(g.renderer->color(), platform::Color::white());

  // Off, change the kind, on again: the same path as a pool reuse, so this also shows that a
  // former plain gem leaves no trace of its old look.
  g.gameObject().setActive(false);
  g.isNoteGem = true;
  g.gameObject().setActive(true);
  EXPECT_EQ(g.renderer->sprite(), g.note);
  EXPECT_EQ(g.renderer->color(), g.noteColor);
  EXPECT_EQ(g.boom->settings().startColor, g.noteColor);
  EXPECT_EQ(g.boom->settings().sprite, g.note);

  beatclimb::PlayerController& c = s.character({0, 5});
  c.body->setGravityScale(0);
  s.steps(2);
  EXPECT_EQ(s.menu->noteGems, 1);
  EXPECT_EQ(s.menu->gems, 0);
}

TEST(Gem, AGemReusedSoonAfterItsBurstIsVisibleCollectableAndStays) {
  GemScene s;
  PointCollision& g = s.gem({0, 5});
  beatclimb::PlayerController& c = s.character({0, 5});
  c.body->setGravityScale(0);
  s.steps(3);
  ASSERT_EQ(s.menu->gems, 1);
  // Moves the character 45 units away, or it would still overlap the gem and could collect it
  // again the moment it comes back.
  c.transform().setPosition({0, 50, 0});
  s.steps(20);

  // The builder takes it again 0.4 s after the burst, further up.
  g.gameObject().setActive(false);
  g.gameObject().setActive(true);
  g.transform().setPosition({0, 20, 0});
  EXPECT_TRUE(g.renderer->enabled());
  EXPECT_TRUE(g.collider->enabled());
  // With the 20 steps before, this is 2.4 s after the burst, past the 2 s at which the first
  // routine would have switched the gem off.
  s.steps(100);
  EXPECT_TRUE(g.gameObject().activeSelf()) << "the old burst's routine does not take it away";
  c.transform().setPosition({0, 20, 0});
  s.steps(2);
  EXPECT_EQ(s.menu->gems, 2);
}

// Uses WorldScene directly, since GemScene would create the menu before the gem. The gem therefore
// has to look for its counter again after its first activation.
TEST(Gem, FindsTheRunControllerThatCameAfterIt) {
  WorldScene s;
  platform::GameObject& o = s.world().instantiate(s.gemTemplate());
  o.transform().setPosition({0, 5, 0});
  s.steps(2);  // first active before the run controller's canvas exists
  platform::GameObject& canvas = s.world().createObject("LevelCanvas");
  auto& menu = canvas.addComponent<LevelMenuHandler>();
  menu.setEnabled(false);
  beatclimb::PlayerController& c = s.character({0, 5});
  c.body->setGravityScale(0);
  s.steps(2);
  EXPECT_EQ(menu.gems, 1);
}

}  // namespace
