#include "menu/ListEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A song button as the menu builds it: the button, its clipping area (first
// child, 200 units wide) and the label inside it (the area's first child).
class ListEffectTest : public ::testing::Test {
 protected:
  ListEffectTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
  }

  platform::RectTransform& songButton(float labelWidth) {
    auto& button = run.world().createObject("Song");
    button.addComponent<platform::RectTransform>().setSizeDelta({300, 80});
    auto& mask = button.createChild("Mask");
    mask.addComponent<platform::RectTransform>().setSizeDelta({200, 80});
    auto& label = mask.createChild("Label").addComponent<platform::RectTransform>();
    label.setSizeDelta({labelWidth, 80});
    button.addComponent<beatclimb::ListEffect>();
    return label;
  }

  struct Swing {
    float min = 0, max = 0, first = 0;
  };
  Swing swing(const platform::RectTransform& label, int steps) {
    Swing s;
    for (int i = 0; i < steps; ++i) {
      run.run(1);
      const float x = label.anchoredPosition().x;
      if (i == 0) s.first = x;
      s.min = std::min(s.min, x);
      s.max = std::max(s.max, x);
    }
    return s;
  }

  platform::HeadlessRunner run{0.02};
};

TEST_F(ListEffectTest, AWideLabelSwingsAThirdOfItsWidthEachWayAndANarrowOneStays) {
  platform::RectTransform& wide = songButton(300);
  platform::RectTransform& narrow = songButton(150);
  const Swing w = swing(wide, 600);  // 125 steps out, 250 across, 250 back
  EXPECT_FLOAT_EQ(w.first, 0.8f);  // to the right first
  EXPECT_NEAR(w.max, 100, 0.8f + 1e-3f);
  EXPECT_NEAR(w.min, -100, 0.8f + 1e-3f);
  EXPECT_EQ(narrow.anchoredPosition().x, 0);
  EXPECT_EQ(wide.anchoredPosition().y, 0);
}

TEST_F(ListEffectTest, ALabelsWidthFollowsItsTextSoLongNamesScroll) {
  platform::RectTransform& longName = songButton(100);  // the layout's width, narrower than the area
  auto& text = longName.gameObject().addComponent<platform::Text>();
  text.setText("A rather long song title by a band with an even longer name");
  platform::RectTransform& shortName = songButton(400);
  shortName.gameObject().addComponent<platform::Text>().setText("Hi");

  run.run(3);
  const float textWidth = text.preferredSize().x;
  ASSERT_GT(textWidth, 200);
  EXPECT_FLOAT_EQ(longName.rect().width, textWidth);
  EXPECT_GT(longName.anchoredPosition().x, 0);
  EXPECT_LT(shortName.rect().width, 200);
  EXPECT_EQ(shortName.anchoredPosition().x, 0);

  text.setText("Short");  // a new name: the label fits it again and stops at its anchor
  run.run(1);
  EXPECT_EQ(longName.anchoredPosition().x, 0);
  run.run(5);
  EXPECT_EQ(longName.anchoredPosition().x, 0);
}

// The menu gives a row another song as the list scrolls: the new name
// starts at the anchor moving right, wherever the last one's swing was.
TEST_F(ListEffectTest, AReusedRowStartsItsNewNameAtTheAnchorMovingRight) {
  platform::RectTransform& label = songButton(100);
  auto& text = label.gameObject().addComponent<platform::Text>();
  text.setText("A rather long song title by a band with an even longer name");
  float x = 0;
  for (int i = 0; i < 20000; ++i) {  // on its way back left, past the anchor
    run.run(1);
    const float now = label.anchoredPosition().x;
    if (now < x && now < -10) break;
    x = now;
  }
  ASSERT_LT(label.anchoredPosition().x, -10);
  label.setAnchoredPosition({label.anchoredPosition().x, 7});

  text.setText("Another rather long title from another band with a long name");
  run.run(1);
  EXPECT_FLOAT_EQ(label.anchoredPosition().x, beatclimb::ListEffect::kStep);
  EXPECT_EQ(label.anchoredPosition().y, 7) << "only the swing starts again";
  run.run(1);
  EXPECT_FLOAT_EQ(label.anchoredPosition().x, 2 * beatclimb::ListEffect::kStep);
}

}  // namespace
