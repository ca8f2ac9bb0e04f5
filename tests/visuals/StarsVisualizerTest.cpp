/*
 * Drives star fields through the fixture's headless runner and reads back the stars' places,
 * sizes, colours and sorting. A test creates a field, sets its members and the sound levels, and
 * only then runs, since the stars are there only after the first step. The field's lists share one
 * index: entry i of visualizers, layer, renderer and the rest belongs to star i, whose band is i %
 * 8. Some tests overwrite depths or places between steps to get exact numbers.
 */
#include "visuals/StarsVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VisualsFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "visuals/starsCollision.h"

namespace visuals_test {
namespace {

using beatclimb::StarsVisualizer;

// The screen spans world x -2.8125..2.8125 and y -5..5.
constexpr float kHalfWidth = 2.8125f;
constexpr float kHalfHeight = 5;

class StarsVisualizerTest : public VisualsFixture {
 protected:
  // A fixed seed repeats the same random places and depths in each run; the fade area test needs a
  // draw with stars on both sides of the area's edge.
  StarsVisualizerTest() { platform::Random::initState(7); }

  StarsVisualizer& field(int groups = 3) {
    auto& o = run.world().createObject("Stars");
    auto& s = o.addComponent<StarsVisualizer>();
    s.amountOfStarGroups = groups;
    s.starTemplate = *starTemplate;
    return s;
  }
  // Both helpers dereference a handle unchecked, so the field must have run once and star i must
  // still exist.
  static platform::GameObject& star(const StarsVisualizer& s, std::size_t i) { return *s.visualizers[i].get(); }
  static Vector3 at(const StarsVisualizer& s, std::size_t i) { return star(s, i).transform().position(); }
};

TEST_F(StarsVisualizerTest, DefaultsGiveTwentyFourStarsOfSizeOneInEightBands) {
  StarsVisualizer& s = field();
  s.color1 = {1, 0, 0, 1};
  s.color2 = {0, 0, 1, 1};
  setBands({1, 2, 3, 4, 5, 6, 7, 8}, 9);  // loud: the default limits 1..1 still hold every star at 1
  run.run(2);

  ASSERT_EQ(s.visualizers.size(), 24u);
  EXPECT_EQ(References::starsVisualiser.get(), &s);
  EXPECT_EQ(s.transform().position(), (Vector3{0, 0, 90}));  // the screen's centre, far back
  EXPECT_FLOAT_EQ(s.ScreenHeightInUnits, 10);
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(star(s, i).transform().localScale(), (Vector3{1, 1, 0})) << i;
    EXPECT_EQ(star(s, i).parent(), &s.gameObject());
    EXPECT_GE(s.layer[i], 0.1f);
    EXPECT_LE(s.layer[i], 1.0f);
    EXPECT_EQ(s.renderer[i]->sortingOrder(), StarsVisualizer::getMenuLayer(s.layer[i])) << i;
  }
  // Stars 0, 8 and 16 follow band 0 and share the gradient's first colour.
  for (std::size_t i : {0u, 8u, 16u}) expectColorNear(colorOf(star(s, i)), {0.875f, 0, 0.125f, 1}, "first band");
  // Star 23 has 23 % 8 = 7, the last band. Band b blends by (b + 1) / 8, so band 0 gets 1/8 of
  // blue and band 7 all of it.
  expectColorNear(colorOf(star(s, 23)), {0, 0, 1, 1}, "last band");
}

TEST_F(StarsVisualizerTest, SizesFollowTheirBandWithinTheLimits) {
  StarsVisualizer& s = field(2);
  s.minSize = 2;
  s.maxSize = 5;
  s.sizeMultiplier = 10;
  setBands({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}, 0);
  run.run(1);
  // The levels times 10 run from 1 to 8: 1 is raised to 2, 3 passes through, and 6 to 8 are cut to
  // 5.
  const float expected[8] = {2, 2, 3, 4, 5, 5, 5, 5};  // band x 10, at least 2, at most 5
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(star(s, i).transform().localScale().x, expected[i % 8], 1e-5f) << i;
}

TEST_F(StarsVisualizerTest, TheMusicSpeedsTheDriftInItsOwnDirectionAndLeavesZeroStill) {
  // The average adds a tenth of itself in the direction of the set speed: -0.01 with 5 gives -0.01
  // - 0.5 = -0.51. A speed of 0 has no direction and stays 0 however loud it is.
  const struct {
    float movementSpeed, avg, speed;
    bool menuLayer;
  } cases[] = {{0, 5, 0, true}, {-0.01f, 5, -0.51f, true}, {0.01f, 5, 0.51f, true}, {0.01f, 0, 0.01f, false}};
  for (const auto& c : cases) {
    StarsVisualizer& s = field(1);
    s.MovementSpeed = c.movementSpeed;
    s.menuLayer = c.menuLayer;
    setBands({}, c.avg);
    run.run(1);
    std::vector<Vector3> before;
    for (std::size_t i = 0; i < 8; ++i) before.push_back(at(s, i));
    run.run(1);
    EXPECT_NEAR(s.speed, c.speed, 1e-6f);
    for (std::size_t i = 0; i < 8; ++i) {
      // A step moves a star by at most 0.51 here, so one that starts a unit or more inside the
      // edge cannot wrap and spoil the difference.
      if (std::fabs(before[i].y) > kHalfHeight - 1) continue;  // may have wrapped
      // In the menu a greater depth value drifts faster, in the game slower: 0.2 gives a factor of
      // 0.2 in the menu and 0.8 in the game.
      const float depth = c.menuLayer ? s.layer[i] : 1 - s.layer[i];
      EXPECT_NEAR(at(s, i).y - before[i].y, c.speed * depth, 1e-5f) << c.movementSpeed << " star " << i;
      EXPECT_FLOAT_EQ(at(s, i).x, before[i].x);
    }
    s.gameObject().destroy();
  }
}

TEST_F(StarsVisualizerTest, AStarThatLeavesTheScreenIsBackAtTheOppositeEdgeInTheSameStep) {
  StarsVisualizer& s = field(1);
  s.HorizontalMovement = true;
  s.MovementSpeed = -0.1f;  // x 0.5 depth: 0.05 to the left per step
  run.run(1);
  // Every case is off the screen once the step of -0.05 in x is made: -2.8025 becomes -2.8525,
  // beyond -2.8125. A wrap sets only the axis that left, so the stars that wrap in y alone keep
  // their drift and end at x -0.05.
  const struct {
    Vector3 from, to;
  } cases[] = {
      {{-kHalfWidth + 0.01f, 1, 0}, {kHalfWidth, 1, 0}},       // out at the left, in at the right, same height
      {{kHalfWidth + 0.1f, 1, 0}, {-kHalfWidth, 1, 0}},        // out at the right
      {{0, -kHalfHeight - 0.1f, 0}, {-0.05f, kHalfHeight, 0}},  // below: to the top
      {{0, kHalfHeight + 0.1f, 0}, {-0.05f, -kHalfHeight, 0}},  // above: to the bottom
      {{-kHalfWidth - 0.1f, -kHalfHeight - 0.1f, 0}, {kHalfWidth, kHalfHeight, 0}},  // through a corner: both
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    star(s, i).transform().setPosition(cases[i].from);
    s.layer[i] = 0.5f;
  }
  run.run(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(at(s, i).x, cases[i].to.x, 1e-4f) << "case " << i;
    EXPECT_NEAR(at(s, i).y, cases[i].to.y, 1e-4f) << "case " << i;
  }
}

TEST_F(StarsVisualizerTest, DepthsChooseTheSortingOrderInTheMenuAndTheLayerInTheGame) {
  EXPECT_EQ(StarsVisualizer::getMenuLayer(0.9f), 1);
  EXPECT_EQ(StarsVisualizer::getMenuLayer(0.85f), 1);
  EXPECT_EQ(StarsVisualizer::getMenuLayer(0.6f), -1);
  EXPECT_EQ(StarsVisualizer::getMenuLayer(0.5f), -1);
  EXPECT_EQ(StarsVisualizer::getMenuLayer(0.2f), -3);
  EXPECT_EQ(StarsVisualizer::getLayer(0.6f), "star_bc");
  EXPECT_EQ(StarsVisualizer::getLayer(0.5f), "star_md");

  StarsVisualizer& game = field();
  // Set before the first step, which draws the depths: the game's range reaches from -0.2 to 0.95,
  // the menu's from 0.1 to 1.
  game.menuLayer = false;
  run.run(1);
  for (std::size_t i = 0; i < game.visualizers.size(); ++i) {
    EXPECT_GE(game.layer[i], -0.2f);
    EXPECT_LE(game.layer[i], 0.95f);
    EXPECT_EQ(game.renderer[i]->sortingLayerName(), StarsVisualizer::getLayer(game.layer[i]));
    EXPECT_EQ(game.renderer[i]->sortingOrder(), 0);
  }
}

TEST_F(StarsVisualizerTest, ParallaxPlacesEachStarByItsDepthAndReadsZeroWithoutItsObject) {
  StarsVisualizer& s = field(1);
  s.ParallaxEffect = true;
  s.MovementSpeed = 0;
  run.run(2);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(at(s, i).y, s.parallaxStartPos[i].y, 1e-5f) << i;

  auto& target = run.world().createObject("Player");
  target.transform().setPosition({0, 2, 0});
  s.parallaxObject = target;
  s.parallaxStartPos[0].y = 0;
  s.parallaxStartPos[1].y = -6.5f;  // 2 x 0.5 higher is still below the screen: wraps up a screen's height
  // At depth 0.5 the target's height of 2 lifts a star by 1. Star 1 would stand at -5.5, below -5,
  // so its start moves up by 10 to 3.5 and the star is at 4.5 in the same step.
  s.layer[0] = s.layer[1] = 0.5f;
  star(s, 1).transform().setPosition({0, -6, 0});
  run.run(1);
  EXPECT_NEAR(at(s, 0).y, 0 + 2 * 0.5f, 1e-5f);
  EXPECT_NEAR(s.parallaxStartPos[1].y, -6.5f + 10, 1e-5f);
  EXPECT_NEAR(at(s, 1).y, 3.5f + 1, 1e-5f);
  EXPECT_NEAR(at(s, 1).z, 0, 1e-5f);
}

TEST_F(StarsVisualizerTest, StarsReverseInsideTheMenusFadeAreas) {
  run.engine().addSubsystem<platform::PhysicsWorld2D>();
  auto& area = run.world().createObject("Fade");
  area.setTag("MENU_FADE");
  area.transform().setPosition({-2, 0, 0});
  // A height of 20 covers the screen's 10 units, so only a star's x decides whether it is inside.
  area.addComponent<platform::BoxCollider2D>(platform::Vector2{4, 20}).setTrigger(true);  // x -4..0

  StarsVisualizer& s = field(2);
  s.ReverseOnCollision = true;
  s.MovementSpeed = 0.001f;
  run.run(3);
  int inside = 0;
  int outside = 0;
  for (std::size_t i = 0; i < s.visualizers.size(); ++i) {
    const platform::GameObject& o = star(s, i);
    ASSERT_NE(o.getComponent<platform::Rigidbody2D>(), nullptr);
    EXPECT_EQ(o.getComponent<platform::Rigidbody2D>()->bodyType(), platform::RigidbodyType2D::Kinematic);
    ASSERT_NE(s.collision[i].get(), nullptr);
    const float x = at(s, i).x;
    // Stars within 0.7 of the area's edge at x 0 may overlap it only in part, so they are left
    // out.
    if (x < -0.7f) {
      ++inside;
      EXPECT_TRUE(s.collision[i]->isColliding) << "star " << i << " at x " << x;
    } else if (x > 0.7f) {
      ++outside;
      EXPECT_FALSE(s.collision[i]->isColliding) << "star " << i << " at x " << x;
    }
  }
  // Without a star on each side, the checks in the loop would pass without having tested anything.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);

  // Inside, the drift runs the other way.
  std::vector<Vector3> before;
  for (std::size_t i = 0; i < s.visualizers.size(); ++i) before.push_back(at(s, i));
  run.run(1);
  for (std::size_t i = 0; i < s.visualizers.size(); ++i) {
    // A wrap would turn the tiny step into a jump of a whole screen the other way and flip the
    // sign of dy.
    if (std::fabs(before[i].y) > kHalfHeight - 1) continue;
    const float dy = at(s, i).y - before[i].y;
    EXPECT_EQ(dy < 0, s.collision[i]->isColliding) << "star " << i;
  }

  area.destroy();
  // The area vanishes without any star moving out of it, and the flags must still clear.
  run.run(2);
  for (std::size_t i = 0; i < s.visualizers.size(); ++i) EXPECT_FALSE(s.collision[i]->isColliding) << i;
}

TEST_F(StarsVisualizerTest, ThemeColoursRecolourAtOnceAndFadingStarsFollowThePublishedColours) {
  StarsVisualizer& themed = field(1);
  themed.usesThemeColor = true;
  StarsVisualizer& fading = field(1);
  fading.ColorFade = true;
  run.run(1);

  // Recolours without a step in between. Star 7 blends by 8/8 and is black; star 0 blends by 1/8
  // and keeps 1 - 0.125 = 0.875 of the green.
  themed.switchColor({0, 1, 0, 1}, {0, 0, 0, 1});
  expectColorNear(colorOf(star(themed, 7)), {0, 0, 0, 1}, "recoloured");
  expectColorNear(colorOf(star(themed, 0)), {0, 0.875f, 0, 1}, "recoloured");
  EXPECT_EQ(themed.color1, (Color{0, 1, 0, 1}));  // kept as its own

  References::visColor_1 = {1, 1, 1, 1};
  References::visColor_2 = {1, 0, 0, 1};
  // The fading field picks up the published colours while it runs, so a step is needed here,
  // unlike after switchColor.
  run.run(1);
  expectColorNear(colorOf(star(fading, 7)), {1, 0, 0, 1}, "following");
  expectColorNear(colorOf(star(fading, 0)), {1, 0.875f, 0.875f, 1}, "following");
}

}  // namespace
}  // namespace visuals_test
