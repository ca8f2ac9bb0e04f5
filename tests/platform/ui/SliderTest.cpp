/*
 * Checks that a slider keeps the value it is given, even out of range, while the share it shows
 * stays within 0 and 1 and sets the width of its fill.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

class SliderTest : public ui_test::UiFixture {};

TEST_F(SliderTest, ValueIsKeptAndTheFillIsClamped) {
  auto& canvas = makeCanvas();
  auto& bar = makeRect(canvas, "bar", {0, 0}, {400, 40});
  auto& fill = bar.createChild("fill").addComponent<platform::RectTransform>();
  fill.setSizeDelta({0, 0});
  auto& slider = bar.addComponent<platform::Slider>();
  slider.setFillRect(&fill);

  struct Case {
    float min, max, value, shown;
  };
  const Case cases[] = {
      {0, 1, 0.0f, 0.0f}, {0, 1, 0.25f, 0.25f}, {0, 1, 1.0f, 1.0f},
      {0, 1, 1.7f, 1.0f},  // the end screen's bars go past their maximum
      {0, 1, -0.5f, 0.0f}, {0, 200, 50, 0.25f},
  };
  for (const Case& c : cases) {
    slider.setRange(c.min, c.max);
    slider.setValue(c.value);
    // For 1.7 in 0..1 the value stays 1.7 but the share is 1, a full 400 wide; 50 in 0..200 gives
    // 0.25, so 100.
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), c.shown);
    EXPECT_FLOAT_EQ(fill.screenRect().width, 400 * c.shown) << "value " << c.value;
    EXPECT_FLOAT_EQ(fill.screenRect().x, 540 - 200) << "fills from the left";
  }
}

}  // namespace
