// What the menu's texts lie against. The rows of bars rise behind the
// widgets along the bottom and the top of the screen, and the shop's preview
// rows draw over their cards: a line of text that the bars can reach must
// sit on a backing of its own that hides them (behind it), and nothing may
// lie under a row drawn over it. And a popup opened from another lies over
// it, where the pointer finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/AudioCalibration.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "visuals/VisualizerGroup.h"

namespace mainmenu_test {
namespace {

using platform::GameObject;
using platform::ScreenRect;

// The least overlap that counts, pixels: a line's box (the font's whole
// line height) may touch the reach of a row without its letters doing so.
constexpr float kSlack = 4;
// A backing at least this opaque hides the bars behind it.
constexpr float kOpaque = 0.9f;

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

bool contains(const ScreenRect& outer, const ScreenRect& inner) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
         inner.y + inner.height <= outer.y + outer.height + 1;
}

// Where a row's bars can reach on the screen: from its line up (or down) to
// its tallest bar, across its length.
struct Reach {
  std::string row;
  ScreenRect rect;
  bool overWidgets;  // drawn over the menu's canvas
};

std::vector<Reach> barReaches(const platform::Scene& scene) {
  std::vector<Reach> reaches;
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return reaches;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) {
    const GameObject* o = &scene.root(i);
    const auto* group = o->getComponent<beatclimb::VisualizerGroup>();
    if (!group || !o->activeInHierarchy()) continue;
    const platform::Vector3 at = o->transform().position();
    const float tip = group->ReverseVertical ? at.y - group->maxHeight : at.y + group->maxHeight;
    const platform::Vector3 a = camera->worldToScreenPoint({at.x - group->length / 2, std::min(at.y, tip), 0});
    const platform::Vector3 b = camera->worldToScreenPoint({at.x + group->length / 2, std::max(at.y, tip), 0});
    reaches.push_back({o->name(), {a.x, a.y, b.x - a.x, b.y - a.y},
                       group->barSortingOrder() > beatclimb::mainmenu::kMenuCanvasOrder});
  }
  return reaches;
}

// The box a line of text takes on the screen: its measured size at the
// canvas's scale, placed in its rectangle as its alignment says (a wrapped
// text may fill the rectangle).
ScreenRect lineBox(const platform::Text& text) {
  const auto* rect = text.gameObject().getComponent<platform::RectTransform>();
  const ScreenRect r = rect->screenRect();
  if (text.wrap()) return r;
  const float scale = rect->canvas() ? rect->canvas()->scale() : 1.0f;
  const platform::Vector2 size = text.preferredSize();
  const float w = std::min(size.x * scale, r.width), h = size.y * scale;
  const int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  return {x, y, w, h};
}

// An opaque image the text lies on: itself or an ancestor's, covering it.
bool backed(const platform::Text& text, const ScreenRect& box) {
  for (const GameObject* o = &text.gameObject(); o; o = o->parent()) {
    const auto* image = o->getComponent<platform::UiImage>();
    const auto* rect = o->getComponent<platform::RectTransform>();
    if (image && image->enabled() && rect && image->color().a >= kOpaque && contains(rect->screenRect(), box)) {
      return true;
    }
  }
  return false;
}

class MenuLayoutTest : public MenuFixture {
 protected:
  MenuLayoutTest() { drawEveryFrame = true; }
  void SetUp() override {
    for (const char* song : {"Alpha.wav", "Bravo.wav", "Charlie.wav"}) addSong(song, 4);
    start();
    untilListed();
    frames(30);
  }

  // Every line of text on the screen that a row of bars can reach without
  // a backing between them, as "text / row".
  std::vector<std::string> hiddenLines() {
    const ScreenRect screen = object("Frame").getComponent<platform::RectTransform>()->screenRect();
    const std::vector<Reach> reaches = barReaches(session->host().engine().world().activeScene());
    EXPECT_GE(reaches.size(), 2u) << "the rows along the bottom and the top";
    std::vector<std::string> hidden;
    for (platform::Text* text : object("MenuCanvas").getComponentsInChildren<platform::Text>()) {
      if (!text->enabled() || text->text().empty() || text->color().a <= 0) continue;
      const ScreenRect box = lineBox(*text);
      if (!overlaps(box, screen)) continue;  // on a page off the screen
      for (const Reach& reach : reaches) {
        if (overlaps(box, reach.rect) && (reach.overWidgets || !backed(*text, box)))
          hidden.push_back(text->gameObject().name() + " \"" + text->text() + "\" / " + reach.row);
      }
    }
    return hidden;
  }
};

TEST_F(MenuLayoutTest, NoLineOfTextLiesUnderTheBarsOnAnyPage) {
  EXPECT_EQ(hiddenLines(), std::vector<std::string>{}) << "main page";
  menu()->showSongs();
  settle();
  EXPECT_EQ(hiddenLines(), std::vector<std::string>{}) << "song list";
  menu()->showShop();
  settle();
  EXPECT_EQ(hiddenLines(), std::vector<std::string>{}) << "shop, themes";
  click("StylesTab");
  settle();
  EXPECT_EQ(hiddenLines(), std::vector<std::string>{}) << "shop, styles";
  menu()->showMain();
  settle();
  click("SettingsButton");
  settle();
  EXPECT_EQ(hiddenLines(), std::vector<std::string>{}) << "settings";
}

TEST_F(MenuLayoutTest, TheCalibrationLiesOverTheSettingsPageThatOpensIt) {
  click("SettingsButton");
  click("Calibrate");
  auto* calibration = object("Calibration").getComponent<beatclimb::AudioCalibration>();
  ASSERT_TRUE(calibration->running());
  // Its own "Close", in front: the click reaches it, not the settings page
  // behind (whose "Measure the offset" lies at the same height).
  const platform::ObjectRef panel(object("CalibrationPanel"));
  GameObject* close = nullptr;
  for (auto* button : panel->getComponentsInChildren<platform::Button>())
    if (button->gameObject().name() == "Close") close = &button->gameObject();
  ASSERT_NE(close, nullptr);
  clickAt(centreOf(*close));
  EXPECT_FALSE(calibration->running());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(object("SettingsPanel").activeSelf());
}

// A popup's widgets lie on its panel: none sticks out over its edge.
TEST_F(MenuLayoutTest, ThePopupsWidgetsLieOnTheirPanels) {
  const auto outside = [&](const char* popupName) {
    const GameObject& panel = object(popupName).child(0);  // the panel on the popup's shade
    const ScreenRect bounds = panel.getComponent<platform::RectTransform>()->screenRect();
    std::vector<std::string> out;
    for (const platform::RectTransform* rect : panel.getComponentsInChildren<platform::RectTransform>()) {
      const platform::Text* text = rect->gameObject().getComponent<platform::Text>();
      if (text && text->text().empty()) continue;
      if (!contains(bounds, text ? lineBox(*text) : rect->screenRect())) out.push_back(rect->gameObject().name());
    }
    return out;
  };
  click("SettingsButton");
  settle();
  EXPECT_EQ(outside("SettingsPanel"), std::vector<std::string>{});
  click("Calibrate");
  settle();
  EXPECT_EQ(outside("CalibrationPanel"), std::vector<std::string>{});
}

}  // namespace
}  // namespace mainmenu_test
