#include <gtest/gtest.h>

#include "VisualsFixture.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace visuals_test {
namespace {

using beatclimb::StarsVisualizer;
using beatclimb::VisualizerGroup;

struct Theme {
  Color c1, c2, fade1, fade2;
};
const Theme kThemeA{{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
const Theme kThemeB{{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};

// Bands of 0.5 with a height multiplier of 1: h = 0.55 per bar, a loudness
// of 8 x 0.55 / 42 x 10 every frame, and a steady partial fade.
constexpr float kLoudness = 8 * 0.55f / 42 * 10;
constexpr float kFade = kLoudness * kLoudness / 50 * 1.5f;

// The menu as the shop's theme switch meets it: a main group that fades
// and publishes the colours, a plain theme-following group, and a star
// field that follows the published colours.
class ThemeSwitchTest : public VisualsFixture {
 protected:
  void SetUp() override {
    if (!profileColorsAvailable()) GTEST_SKIP() << "the profile's colour conversion is not built in this tree";
    ASSERT_TRUE(writeTheme(kThemeA.c1, kThemeA.c2, kThemeA.fade1, kThemeA.fade2));
    mainGroup = &group();
    mainGroup->ColorFade = true;
    mainGroup->main = true;
    plainGroup = &group();
    auto& o = run.world().createObject("Stars");
    stars = &o.addComponent<StarsVisualizer>();
    stars->amountOfStarGroups = 1;
    stars->starTemplate = *starTemplate;
    stars->ColorFade = true;
    setBands({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0);
  }

  VisualizerGroup& group() {
    auto& o = run.world().createObject("Group");
    auto& g = o.addComponent<VisualizerGroup>();
    g.visualizerBlock = *barTemplate;
    g.useThemeColor = true;
    g.HeightMultiplier = 1;
    g.maxHeight = 10;
    return g;
  }

  // What selecting a theme in the shop does: store it, publish it, recolour.
  static void switchTheme(const Theme& t) {
    ASSERT_TRUE(writeTheme(t.c1, t.c2, t.fade1, t.fade2));
    References::visColor_1 = t.c1;
    References::visColor_2 = t.c2;
    for (const auto& g : References::visualizers)
      if (VisualizerGroup* live = g.get()) live->SwitchColor(t.c1, t.c2);
    if (StarsVisualizer* s = References::starsVisualiser.get()) s->switchColor(t.c1, t.c2);
  }

  static Color faded(Color plain, Color fade) { return Color::lerp(plain, fade, kFade); }

  VisualizerGroup* mainGroup = nullptr;
  VisualizerGroup* plainGroup = nullptr;
  StarsVisualizer* stars = nullptr;
};

TEST_F(ThemeSwitchTest, AFadeInterruptedByASwitchGoesOnFromTheNewTheme) {
  run.run(3);
  ASSERT_EQ(References::visualizers.size(), 2u);
  expectColorNear(mainGroup->renderer[7]->color(), faded(kThemeA.c2, kThemeA.fade2), "theme A, fading");
  expectColorNear(colorOf(*stars->visualizers[7]), faded(kThemeA.c2, kThemeA.fade2), "stars on theme A");

  switchTheme(kThemeB);
  // At once: every follower shows the new gradient.
  expectColorNear(mainGroup->renderer[7]->color(), kThemeB.c2, "switched");
  expectColorNear(plainGroup->renderer[0]->color(), Color::lerp(kThemeB.c1, kThemeB.c2, 0.125f), "switched");

  // The next fades blend the new theme towards its own fade colours, and
  // the published colours, which the stars follow, come from it too.
  run.run(2);
  expectColorNear(mainGroup->renderer[7]->color(), faded(kThemeB.c2, kThemeB.fade2), "theme B, fading");
  expectColorNear(References::visColor_1, faded(kThemeB.c1, kThemeB.fade1), "published");
  expectColorNear(colorOf(*stars->visualizers[7]), faded(kThemeB.c2, kThemeB.fade2), "stars on theme B");
  expectColorNear(plainGroup->renderer[0]->color(), Color::lerp(kThemeB.c1, kThemeB.c2, 0.125f), "kept");
  EXPECT_EQ(mainGroup->color1, kThemeB.c1);
  EXPECT_EQ(mainGroup->color1_fade, kThemeB.fade1);
}

TEST_F(ThemeSwitchTest, GroupsSetUpLaterReadTheStoredTheme) {
  run.run(1);
  switchTheme(kThemeB);
  VisualizerGroup& later = group();
  run.run(1);
  EXPECT_EQ(later.color1, kThemeB.c1);
  EXPECT_EQ(later.color2_fade, kThemeB.fade2);
  expectColorNear(later.renderer[7]->color(), kThemeB.c2, "later group");
}

}  // namespace
}  // namespace visuals_test
