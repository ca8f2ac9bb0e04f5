/*
 * Checks how anchors, pivot, position and size become screen rectangles, and how the canvas scale
 * is derived from the screen size. Expected numbers are worked out by hand for a 1080 x 1920
 * canvas. screenRect() includes the canvas scale and the local scales of the object and its
 * parents, while rect() stays in canvas units.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"

namespace {

using platform::ScreenRect;
using platform::Vector2;

class RectTransformTest : public ui_test::UiFixture {};

TEST(CanvasScale, BlendsWidthAndHeightGeometrically) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  };
  // The scale is (width / 1080)^(1 - match) * (height / 1920)^match. For 2160 x 960 that is
  // sqrt(2) * sqrt(0.5) = 1, where a plain average would give 1.25. Match 0 uses the width alone,
  // 1 the height alone.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{2160, 960}, 0.5f, 1.0f},   // twice as wide, half as high
      {{1440, 1920}, 0.0f, 4.0f / 3},
      {{1440, 1920}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    platform::Canvas canvasData;
    canvasData.setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvasData.scaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
}

// The case table fills these fields by position, so their order matters.
struct Layout {
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Each case is laid out on two screens: the reference one (scale 1) and one
// of half its size (scale 0.5); the expected rectangle is in canvas units,
// from the bottom-left of the 1080 x 1920 canvas.
TEST_F(RectTransformTest, AnchorsPlaceTheRectangleOnTwoScreenSizes) {
  struct Case {
    const char* what;
    Layout layout;
    ScreenRect expected;
  };
  // In the first case the pivot lands at (1080 - 10, 1920 - 20) = (1070, 1900), and being the
  // top-right corner it puts the origin at (870, 1800). When stretched, the size delta adds to the
  // anchor span: 1080 - 40 = 1040 wide, centred on 540, so x is 20.
  const Case cases[] = {
      {"pinned to the top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}}, {870, 1800, 200, 100}},
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {490, 935, 100, 50}},
      {"stretched along the bottom with margins", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 100}},
       {20, 30, 1040, 100}},
      {"filling the screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
  };
  auto& canvas = makeCanvas();
  for (const float scale : {1.0f, 0.5f}) {
    ui.setScreenSize({1080 * scale, 1920 * scale});
    run.run(1);
    for (const Case& c : cases) {
      auto& rect = canvas.createChild(c.what).addComponent<platform::RectTransform>();
      rect.setAnchors(c.layout.anchorMin, c.layout.anchorMax);
      rect.setPivot(c.layout.pivot);
      rect.setAnchoredPosition(c.layout.position);
      rect.setSizeDelta(c.layout.sizeDelta);
      // Read without running a frame, so the result must already reflect the setters above.
      const ScreenRect r = rect.screenRect();
      EXPECT_FLOAT_EQ(r.x, c.expected.x * scale) << c.what << " at scale " << scale;
      EXPECT_FLOAT_EQ(r.y, c.expected.y * scale) << c.what << " at scale " << scale;
      EXPECT_FLOAT_EQ(r.width, c.expected.width * scale) << c.what << " at scale " << scale;
      EXPECT_FLOAT_EQ(r.height, c.expected.height * scale) << c.what << " at scale " << scale;
      EXPECT_FLOAT_EQ(rect.rect().width, c.expected.width) << "rect() stays in canvas units";
    }
  }
}

TEST_F(RectTransformTest, ChildStretchesInsideItsParent) {
  auto& canvas = makeCanvas();
  auto& parent = makeRect(canvas, "parent", {100, 0}, {400, 400});
  auto& child = parent.createChild("child").addComponent<platform::RectTransform>();
  // The parent's lower left corner is at (440, 760), and half of its 400 units gives the child 200
  // each way.
  child.setAnchors({0, 0}, {0.5f, 0.5f});  // the parent's bottom-left quarter
  child.setSizeDelta({0, 0});
  const ScreenRect r = child.screenRect();
  EXPECT_FLOAT_EQ(r.x, 540 + 100 - 200);
  EXPECT_FLOAT_EQ(r.y, 960 - 200);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.height, 200);

  // The anchors already span 200, so a width of 150 amounts to a size delta of -50.
  child.setWidth(150);  // whatever the anchors
  EXPECT_FLOAT_EQ(child.rect().width, 150);
}

TEST_F(RectTransformTest, LocalScaleGrowsAboutThePivotAndReachesChildren) {
  auto& canvas = makeCanvas();
  auto& panel = makeRect(canvas, "panel", {0, 0}, {100, 100});
  auto& inner = makeRect(panel, "inner", {25, 0}, {10, 10});
  // The panel doubles about its centre at x = 540 and covers 440 to 640. The inner offset of 25
  // becomes 50 and its width 20, so its left edge is at 580.
  panel.transform().setLocalScale({2, 2, 1});
  const ScreenRect r = panel.getComponent<platform::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(r.x, 540 - 100);
  EXPECT_FLOAT_EQ(r.width, 200);
  const ScreenRect in = inner.getComponent<platform::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(in.x, 540 + 50 - 10);
  EXPECT_FLOAT_EQ(in.width, 20);
}

}  // namespace
