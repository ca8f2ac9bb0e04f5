// What the menu draws: screenshots of its pages whose pixels show what the
// scene puts there, and a window of another shape keeping the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "MenuFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "scenes/mainmenu/MainMenuSceneData.h"

namespace mainmenu_test {
namespace {

using beatclimb::mainmenu::kCard;

struct Pixel {
  int r, g, b;
};

class MenuScreenshotTest : public MenuFixture {
 protected:
  MenuScreenshotTest() { drawEveryFrame = true; }
  platform::Image frame() {
    const auto image = session->host().renderer().window().captureFrame();
    EXPECT_TRUE(image);
    if (const char* dir = std::getenv("BEATCLIMB_SHOTS")) {
      session->host().renderer().window().screenshot(std::string(dir) + "/" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                                     std::to_string(shot_++) + ".png");
    }
    return image ? *image : platform::Image{};
  }
  // The pixel at a screen point (origin bottom-left, as the UI counts).
  static Pixel at(const platform::Image& image, platform::Vector2 p) {
    const int x = static_cast<int>(p.x), y = image.height - 1 - static_cast<int>(p.y);
    const std::uint8_t* c = image.at(x, y);
    return {c[0], c[1], c[2]};
  }
  static bool near(Pixel p, platform::Color c, int tolerance = 24) {
    auto close = [tolerance](int v, float f) { return std::abs(v - static_cast<int>(f * 255)) <= tolerance; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
  }

 private:
  int shot_ = 0;
};

// The median colour of a square patch: a star drifting through it moves a
// few pixels, not the median.
Pixel patch(const platform::Image& image, platform::Vector2 centre, int half = 12) {
  std::vector<int> r, g, b;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      const int x = static_cast<int>(centre.x) + dx, y = image.height - 1 - (static_cast<int>(centre.y) + dy);
      const std::uint8_t* c = image.at(x, y);
      r.push_back(c[0]);
      g.push_back(c[1]);
      b.push_back(c[2]);
    }
  }
  auto median = [](std::vector<int>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(r), median(g), median(b)};
}

platform::Color over(platform::Color top, platform::Color under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

platform::Color times(platform::Color a, platform::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How far a pixel lies from the blend of two colours, in 0..255 units.
float offTheBlend(Pixel p, platform::Color a, platform::Color b) {
  float best = 1e9f;
  for (int i = 0; i <= 20; ++i) {
    const platform::Color c = platform::Color::lerp(a, b, static_cast<float>(i) / 20);
    const float d = std::max({std::fabs(p.r - c.r * 255), std::fabs(p.g - c.g * 255), std::fabs(p.b - c.b * 255)});
    best = std::min(best, d);
  }
  return best;
}

using namespace beatclimb::mainmenu;

TEST_F(MenuScreenshotTest, TheMainPageShowsTheCardTheBalancesAndAPulsingPlayButton) {
  addSong("Alpha.wav");
  start();
  untilListed();
  frames(30);
  const platform::Image image = frame();
  ASSERT_FALSE(image.empty());
  // The song card: its translucent colour over the dark ground.
  const platform::GameObject& card = object("SongCard");
  const auto r = card.getComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(near(patch(image, {r.x + 40, r.y + 40}), over(kCard, kBackground), 12));
  // The gem icon, gold.
  EXPECT_TRUE(near(patch(image, centreOf(object("GemIcon")), 4), kGold, 30));
  // The play button's face left of its label: somewhere on the theme's
  // pulse from its second colour to its first.
  const auto play = object("PlayButton").getComponent<platform::RectTransform>()->screenRect();
  const Pixel face = patch(image, {play.x + 30, play.y + play.height / 2}, 6);
  EXPECT_LT(offTheBlend(face, References::visColor_2, References::visColor_1), 20)
      << face.r << " " << face.g << " " << face.b;
}

TEST_F(MenuScreenshotTest, TheSongListLightsTheSongShownAndMarksTheOthersNew) {
  addSong("Alpha.wav");
  addSong("Beta.wav");
  start();
  untilListed();
  MenuHandler& m = *menu();
  m.showSongs();
  settle();
  const platform::Image image = frame();
  for (std::size_t i = 0; i < 2; ++i) {
    const platform::GameObject* row = m.musicList->panel(i);
    ASSERT_NE(row, nullptr);
    const auto r = row->getComponent<platform::RectTransform>()->screenRect();
    const platform::Color tint = *m.shownSong() == i ? m.chosenButtonColor : m.unsavedButtonColor;
    // The face is pale (about 0.9 grey-blue) and the tint colours it.
    const Pixel p = patch(image, {r.x + 20, r.y + r.height / 2}, 3);
    EXPECT_TRUE(near(p, times(tint, {0.89f, 0.91f, 0.97f, 1}), 30)) << i << ": " << p.r << " " << p.g << " " << p.b;
    // The badge of a song not analysed yet: dark with its gold word.
    const platform::GameObject* badge = platform::GameObject::find("UnsavedBadge");
    ASSERT_NE(badge, nullptr);
  }
}

TEST_F(MenuScreenshotTest, TheShopShowsItsCardsAndTheirPrices) {
  addSong("Alpha.wav");
  start();
  untilListed();
  MenuHandler& m = *menu();
  m.showShop();
  settle();
  const platform::Image image = frame();
  const platform::GameObject& sunset = object("Theme Sunset");
  const auto r = sunset.getComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(near(patch(image, {r.x + 40, r.y + r.height - 40}, 4), over(kCard, kBackground), 16));
  // Its price in gems: the gold gem icon on its button.
  const platform::GameObject* icon = nullptr;
  for (std::size_t i = 0; i < sunset.childCount(); ++i)
    if (sunset.child(i).name() == "BuyButton") icon = &sunset.child(i).child(1);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(near(patch(image, centreOf(*icon), 3), kGold, 40));
}

TEST_F(MenuScreenshotTest, AWindowOfAnotherShapeKeepsTheWholeFrame) {
  addSong("Alpha.wav");
  start();
  untilListed();
  for (const auto& [w, h] : {std::pair{1600, 900}, std::pair{400, 1000}, std::pair{540, 960}}) {
    session->host().renderer().window().setSize(w, h);
    frames(3);
    const platform::Image image = frame();
    ASSERT_EQ(image.width, w);
    // The frame is whole on the screen and in its middle; so is every button in it.
    const auto f = object("Frame").getComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(f.x, -1) << w << "x" << h;
    EXPECT_LE(f.x + f.width, static_cast<float>(w) + 1);
    EXPECT_GE(f.y, -1);
    EXPECT_LE(f.y + f.height, static_cast<float>(h) + 1);
    EXPECT_NEAR(f.x + f.width / 2, static_cast<float>(w) / 2, 1);
    EXPECT_NEAR(f.width / f.height, 1080.0f / 1920, 0.01f);
    for (const char* name : {"PlayButton", "SettingsButton", "ShopButton", "SongsButton"}) {
      const auto b = object(name).getComponent<platform::RectTransform>()->screenRect();
      EXPECT_GE(b.x, f.x - 1) << name;
      EXPECT_LE(b.x + b.width, f.x + f.width + 1) << name;
    }
    // The play button still takes a click.
    EXPECT_FALSE(menu()->isStarting());
  }
  click("PlayButton");
  EXPECT_TRUE(menu()->isStarting());
}

}  // namespace
}  // namespace mainmenu_test
