/*
 * Runs groups of eight bars in the fixture's headless world and checks the chain from sound to
 * picture. A band level becomes a raw height, level x HeightMultiplier + 0.05; the limits clamp it
 * for the bar, while the unclamped heights add up to AVG, which drives the colour fade one frame
 * later. Members are set before the first step, because the bars are there only after it. Further
 * tests cover parallax, fitting to the screen's edge and the shared list of theme followers.
 */
#include "visuals/VisualizerGroup.h"

#include <gtest/gtest.h>

#include "VisualsFixture.h"
#include "platform/render/SortingLayers.h"

namespace visuals_test {
namespace {

using beatclimb::VisualizerGroup;

class VisualizerGroupTest : public VisualsFixture {
 protected:
  // The place is set before the first step, since a group takes its start height and its nearer
  // screen edge from it.
  VisualizerGroup& group(Vector3 at = {0, 0, 0}) {
    auto& o = run.world().createObject("Group");
    o.transform().setPosition(at);
    auto& g = o.addComponent<VisualizerGroup>();
    g.visualizerBlock = *barTemplate;
    return g;
  }
  static platform::GameObject& bar(const VisualizerGroup& g, int i) { return *g.visualizers[i].get(); }
  static Vector3 barScale(const VisualizerGroup& g, int i) { return bar(g, i).transform().localScale(); }
  static Vector3 barPosition(const VisualizerGroup& g, int i) { return bar(g, i).transform().position(); }
};

TEST_F(VisualizerGroupTest, SilenceGivesShortBarsAndALoudnessOfAboutATenth) {
  // h = 0 x HeightMultiplier + 0.05 for every bar; the lower limit wins
  // even over a maximum below it (the default maximum is 0).
  const struct {
    // The length is max(minHeight, min(0.05, maxHeight)): 0.05 is raised to 0.1, passes between
    // 0.02 and 5, and is cut to 0.03 in the last case.
    float minHeight, maxHeight, length;
  } cases[] = {{0.1f, 5, 0.1f}, {0.02f, 5, 0.05f}, {0.1f, 0, 0.1f}, {0.02f, 0.03f, 0.03f}};
  for (const auto& c : cases) {
    VisualizerGroup& g = group();
    g.HeightMultiplier = 10;
    g.minHeight = c.minHeight;
    g.maxHeight = c.maxHeight;
    run.run(1);
    for (int i = 0; i < VisualizerGroup::kBars; ++i)
      EXPECT_FLOAT_EQ(barScale(g, i).y, c.length) << "min " << c.minHeight << " max " << c.maxHeight;
    // AVG is the same in each case because it sums the heights before the limits apply.
    EXPECT_NEAR(g.AVG, 8 * 0.05f / 42 * 10, 1e-6f);  // about 0.095
    EXPECT_NEAR(g.AVG, 0.0952f, 1e-4f);
    g.gameObject().destroy();
  }
}

TEST_F(VisualizerGroupTest, BarsFollowTheirBandsAndGrowFromTheGroupsLine) {
  setBands({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 0);
  const struct {
    const char* name;
    bool reverseVertical, reverseHorizontal, horizontal;
  } cases[] = {{"up", false, false, false},
               {"down", true, false, false},
               {"mirrored", false, true, false},
               {"sideways", false, false, true},
               {"sideways left", true, false, true}};
  for (const auto& c : cases) {
    VisualizerGroup& g = group({1, 2, 0});
    g.HeightMultiplier = 2;
    g.minHeight = 0.1f;
    // Raw heights run from 0.05 to 1.45, so both limits apply: band 0 is raised to 0.1, and bands
    // 6 and 7, at 1.25 and 1.45, are cut to 1.2.
    g.maxHeight = 1.2f;
    g.length = 4;  // slots half a unit wide
    // Taken off both sides of a slot: 0.5 - 2 x 0.05 leaves a bar 0.4 wide.
    g.space = 0.05f;
    g.ReverseVertical = c.reverseVertical;
    g.ReverseHorizontal = c.reverseHorizontal;
    g.HorizontalMovement = c.horizontal;
    run.run(1);
    EXPECT_FLOAT_EQ(g.scale, 0.5f) << c.name;
    for (int i = 0; i < VisualizerGroup::kBars; ++i) {
      const int band = c.reverseHorizontal ? 7 - i : i;
      const float h = 0.1f * band * 2 + 0.05f;
      const float length = std::max(0.1f, std::min(h, 1.2f));
      // Centres the eight slots on the group: bar 0 stands at -1.75 from it, bar 7 at 1.75.
      const float across = 0.5f * (i - 3.5f);
      // A bar's position is its middle, so half the length keeps one end on the group's line: a
      // length of 1.2 puts the middle 0.6 away, on the other side when reversed.
      const float along = (c.reverseVertical ? -0.5f : 0.5f) * length;
      const Vector3 expectedScale = c.horizontal ? Vector3{length, 0.4f, 0} : Vector3{0.4f, length, 0};
      const Vector3 expectedAt = c.horizontal ? Vector3{1 + along, 2 + across, 0} : Vector3{1 + across, 2 + along, 0};
      EXPECT_NEAR(barScale(g, i).x, expectedScale.x, 1e-5f) << c.name << " bar " << i;
      EXPECT_NEAR(barScale(g, i).y, expectedScale.y, 1e-5f) << c.name << " bar " << i;
      EXPECT_NEAR(barPosition(g, i).x, expectedAt.x, 1e-5f) << c.name << " bar " << i;
      EXPECT_NEAR(barPosition(g, i).y, expectedAt.y, 1e-5f) << c.name << " bar " << i;
    }
    // The loudness sums the unclamped heights: (2 x 2.8 + 8 x 0.05) / 42 x 10.
    EXPECT_NEAR(g.AVG, (2 * 2.8f + 0.4f) / 42 * 10, 1e-5f) << c.name;
    g.gameObject().destroy();
  }
}

TEST_F(VisualizerGroupTest, DefaultsGiveUnitSlotsAndTheMenuOrder) {
  VisualizerGroup& plain = group();
  VisualizerGroup& ordered = group();
  ordered.menuLayerSorting = 5;
  VisualizerGroup& layered = group();
  layered.MenuLayer = false;
  run.run(1);

  EXPECT_FLOAT_EQ(plain.length, 8);
  // The default length of 8 shared by eight bars gives slots of 1, so the outer bars stand 3.5
  // from the middle.
  EXPECT_FLOAT_EQ(plain.scale, 1);
  EXPECT_NEAR(barPosition(plain, 0).x, -3.5f, 1e-6f);
  EXPECT_NEAR(barPosition(plain, 7).x, 3.5f, 1e-6f);
  for (int i = 0; i < VisualizerGroup::kBars; ++i) {
    EXPECT_EQ(plain.renderer[i]->sortingOrder(), -2);
    EXPECT_EQ(ordered.renderer[i]->sortingOrder(), 5);
    EXPECT_EQ(layered.renderer[i]->sortingLayerName(), "visualizer");
    EXPECT_EQ(bar(plain, i).parent(), &plain.gameObject());
  }
}

TEST_F(VisualizerGroupTest, BarsAreColouredFromAnEighthOfTheWayToTheSecondColour) {
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  VisualizerGroup& straight = group();
  VisualizerGroup& reversed = group();
  for (VisualizerGroup* g : {&straight, &reversed}) {
    g->color1 = red;
    g->color2 = blue;
  }
  // Swaps the ends of the blend, not its steps: bar 0 is still 1/8 of the way, now from blue
  // towards red.
  reversed.ReverseColors = true;
  run.run(1);
  expectColorNear(straight.renderer[0]->color(), {0.875f, 0, 0.125f, 1}, "bar 0");
  expectColorNear(straight.renderer[7]->color(), blue, "bar 7");
  expectColorNear(reversed.renderer[0]->color(), {0.125f, 0, 0.875f, 1}, "reversed bar 0");
  expectColorNear(reversed.renderer[7]->color(), red, "reversed bar 7");
}

TEST_F(VisualizerGroupTest, ParallaxFollowsItsObjectAndRestsWhenTheObjectIsGone) {
  auto& target = run.world().createObject("Camera target");
  target.transform().setPosition({0, 10, 0});
  VisualizerGroup& g = group({1, 2, 0});
  g.ParallaxEffect = true;
  g.ParallaxValue = 0.5f;
  g.ParallaxObject = target;
  VisualizerGroup& orphan = group({-1, 3, 0});
  orphan.ParallaxEffect = true;
  orphan.ParallaxValue = 0.5f;  // no object at all
  run.run(1);
  EXPECT_FLOAT_EQ(g.parallaxStartPos.y, 2);
  EXPECT_FLOAT_EQ(g.transform().position().y, 10 * 0.5f + 2);
  EXPECT_FLOAT_EQ(g.transform().position().x, 1);
  EXPECT_FLOAT_EQ(orphan.transform().position().y, 3);

  // The group still refers to the destroyed object; it must fall back to its start height of 2 and
  // not stay at 7.
  target.destroy();
  run.run(2);
  EXPECT_FLOAT_EQ(g.transform().position().y, 2);  // the drift reads 0
}

TEST_F(VisualizerGroupTest, FittedGroupsStandAtTheNearerEdgeAgainAfterAResize) {
  // A fitted group's x only picks the side: 1 goes to 2.8125 and -0.5 to -2.8125, while y is kept.
  VisualizerGroup& right = group({1, 1, 0});
  right.fitToScreen = true;
  VisualizerGroup& left = group({-0.5f, -1, 0});
  left.fitToScreen = true;
  run.run(1);
  const float halfWidth = kWidth / 2.0f / kPixelsPerUnit;
  EXPECT_NEAR(right.transform().position().x, halfWidth, 1e-5f);
  EXPECT_NEAR(left.transform().position().x, -halfWidth, 1e-5f);
  EXPECT_FLOAT_EQ(right.transform().position().y, 1);
  EXPECT_FLOAT_EQ(right.maxHeight, References::screenWidthWorld);

  // A wider window: the same height in world units, more of them across.
  const float narrowWidthWorld = References::screenWidthWorld;
  // Only the width changes, so 960 pixels still show 10 units and the scale stays 96 per unit: the
  // half width becomes 720 / 2 / 96 = 3.75.
  platform::Camera::setScreenSizeForAll(720, kHeight);
  run.run(1);
  const float wider = 720 / 2.0f / kPixelsPerUnit;
  EXPECT_NEAR(right.transform().position().x, wider, 1e-5f);
  EXPECT_NEAR(left.transform().position().x, -wider, 1e-5f);
  EXPECT_FLOAT_EQ(References::screenWidthWorld, screenWidthWorld());
  EXPECT_FLOAT_EQ(right.maxHeight, screenWidthWorld());
  EXPECT_GT(References::screenWidthWorld, narrowWidthWorld);
}

TEST_F(VisualizerGroupTest, FadeFollowsARiseAtOnceAndHoldsWhileTheDecayingPeakIsAbove) {
  VisualizerGroup& g = group();
  g.HeightMultiplier = 10;
  g.maxHeight = 100;
  g.ColorFade = true;
  g.main = true;
  g.color1 = {0, 0, 0, 1};
  g.color2 = {0, 0, 0, 1};
  g.color1_fade = {1, 1, 1, 0.5f};
  g.color2_fade = {1, 0, 0, 1};
  setBands({3, 3, 3, 3, 3, 3, 3, 3}, 0);  // h = 30.05 each: AVG saturates at 10
  // Without its cap the loudness would be 8 x 30.05 / 42 x 10, about 57.
  run.run(1);
  EXPECT_FLOAT_EQ(g.AVG, 10);
  run.run(1);  // this frame's fade reads a = 10: t = 100 / 50 x 1.5 = 3, a full fade
  // The value is published unclamped, while the blend stops at 1: the colours below equal the fade
  // colours and do not overshoot.
  EXPECT_FLOAT_EQ(References::colorLerpValue, 3);
  EXPECT_EQ(References::visColor_1, (Color{1, 1, 1, 1}));  // published with alpha 1
  EXPECT_EQ(References::visColor_2, (Color{1, 0, 0, 1}));
  expectColorNear(g.renderer[7]->color(), {1, 0, 0, 1}, "bar 7 fully faded");

  // Quiet again: the peak of 10 decays by 0.9 a step and holds the colours
  // until it has fallen to the current loudness.
  setBands({}, 0);
  // The fade reads the AVG of the frame before, so silence needs two steps to reach it.
  run.run(1);  // a = 10 still (the loud frame's AVG)
  run.run(1);  // a = 0.095 < the peak of 9: no fade update
  expectColorNear(g.renderer[7]->color(), {1, 0, 0, 1}, "held");
  EXPECT_NEAR(g.AVG_controll, 10 * 0.9f * 0.9f, 1e-4f);
  run.run(60);  // 10 x 0.9^n drops below 0.095 after 45 steps
  EXPECT_NEAR(References::colorLerpValue, 0.0952f * 0.0952f / 50 * 1.5f, 1e-6f);
  // The plain colour is black and the fade colour red, so the red channel is the blend factor
  // itself: 0.0952 squared / 50 x 1.5 = 0.000272.
  expectColorNear(g.renderer[7]->color(), {0.0002719f, 0, 0, 1}, "back near the plain colours");
}

TEST_F(VisualizerGroupTest, ThemeFollowersAreListedUntilDestroyedAndOthersNever) {
  VisualizerGroup& follower = group();
  follower.useThemeColor = true;
  // The two groups differ only in useThemeColor, so a list of one shows that this flag decides.
  VisualizerGroup& plain = group();
  run.run(1);
  ASSERT_EQ(References::visualizers.size(), 1u);
  EXPECT_EQ(References::visualizers[0].get(), &follower);
  plain.gameObject().destroy();
  follower.gameObject().destroy();
  run.run(1);
  EXPECT_TRUE(References::visualizers.empty());
}

TEST_F(VisualizerGroupTest, WithoutABandObjectTheBarsReadSilence) {
  References::peer.reset();
  VisualizerGroup& g = group();
  g.HeightMultiplier = 10;
  // With limits of 0 and 1 the raw 0.05 passes unchanged, so the length shows a level of 0 and not
  // a limit.
  g.minHeight = 0;
  g.maxHeight = 1;
  run.run(1);
  EXPECT_FLOAT_EQ(barScale(g, 3).y, 0.05f);
}

}  // namespace
}  // namespace visuals_test
