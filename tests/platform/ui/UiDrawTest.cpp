/*
 * Draws UI into an offscreen window and checks the result by reading single pixels back, then
 * tests the font library on its own without a window. In the fixture a test builds objects under
 * one canvas, calls draw() to run a frame, and asks pixel() for colours. The captured frame is
 * kept between pixel() calls and dropped by draw(), so changes to the objects show only after
 * another draw().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

using platform::Color;
using platform::Vector2;

// A real (offscreen) window of 540 x 960 pixels: half the reference screen,
// so one canvas unit is half a pixel.
class UiDrawTest : public ::testing::Test {
 protected:
  // The member initialisers below have run by now, so input, renderer and UI are already in the
  // engine when the scene loads.
  UiDrawTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    canvas = &run.world().createObject("Canvas");
    canvas->addComponent<platform::Canvas>();
  }

  platform::GameObject& rect(platform::GameObject& parent, Vector2 position, Vector2 size) {
    platform::GameObject& o = parent.createChild("rect");
    auto& r = o.addComponent<platform::RectTransform>();
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
    return o;
  }

  // The colour at a screen pixel (bottom-left origin) of the last frame.
  Color pixel(int x, int y) {
    // The first read after a draw captures the window and later reads share that image. A failed
    // capture reads as Color::clear().
    if (!frame) frame = renderer.window().captureFrame();
    if (!frame) return Color::clear();
    // The image's rows start at the top, so the row is flipped: y = 480 of 960 reads row 479.
    const std::uint8_t* p = frame->at(x, frame->height - 1 - y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  void draw() {
    run.run(1);
    frame.reset();
  }

  platform::HeadlessRunner run;
  // Members are initialised in the order they are declared: run must come before the subsystems,
  // and input and renderer before ui, which takes both.
  platform::InputSystem& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  platform::Renderer& renderer =
      run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.width = 540, .height = 960, .headless = true});
  platform::UiSystem& ui = run.engine().addSubsystem<platform::UiSystem>(input, &renderer);
  platform::GameObject* canvas = nullptr;
  std::optional<platform::Image> frame;
};

TEST_F(UiDrawTest, TextRendersOnceIntoATextureOfPlausibleSize) {
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  auto& label = rect(*canvas, {0, 0}, {600, 200}).addComponent<platform::Text>();
  label.setText("Hello");
  label.setFontSize(60);  // 30 pixels on this screen
  draw();
  ASSERT_TRUE(label.texture().valid());
  // The bounds are loose because glyph sizes depend on the font: the height may exceed the 30
  // pixels asked for by half.
  EXPECT_GE(label.texture().height(), 30);
  EXPECT_LE(label.texture().height(), 45);
  EXPECT_GE(label.texture().width(), 50);
  EXPECT_LE(label.texture().width(), 120);
  EXPECT_EQ(label.rasterCount(), 1);

  label.setColor({1, 0, 0, 1});  // recolouring and scaling reuse the texture
  label.gameObject().transform().setLocalScale({1.5f, 1.5f, 1});
  // Two frames are drawn so that a texture made again in either of them would raise the count.
  draw();
  draw();
  EXPECT_EQ(label.rasterCount(), 1);

  label.setText("Hello, world");
  draw();
  EXPECT_EQ(label.rasterCount(), 2);
}

TEST_F(UiDrawTest, TextShowsGlyphPixelsInItsColour) {
  auto& label = rect(*canvas, {0, 0}, {1080, 400}).addComponent<platform::Text>();
  label.setText("IIII");
  label.setFontSize(200);
  label.setColor({0, 1, 0, 1});
  draw();
  int green = 0;
  // The text is centred on x = 270, so the scan covers 100 pixels to each side of it along the
  // middle row. Asking for little red as well as much green keeps white glyphs from passing.
  for (int x = 170; x < 370; ++x)
    if (pixel(x, 480).g > 0.5f && pixel(x, 480).r < 0.2f) ++green;
  EXPECT_GT(green, 10) << "the strokes of the I's cross the middle row";
}

TEST_F(UiDrawTest, ImagesDrawInHierarchyOrderAndGroupsFadeThem) {
  rect(*canvas, {0, 0}, {400, 400}).addComponent<platform::UiImage>().setColor({1, 0, 0, 1});
  auto& cover = rect(*canvas, {200, 0}, {400, 400});  // the right half, on top
  cover.addComponent<platform::UiImage>().setColor({0, 0, 1, 1});
  draw();
  // In pixels the red square spans x 170 to 370 and the blue one 270 to 470. So 220 lies in red
  // alone, 320 in both, where the later sibling wins, and (20, 20) in neither.
  EXPECT_EQ(pixel(220, 480), (Color{1, 0, 0, 1}));
  EXPECT_EQ(pixel(320, 480), (Color{0, 0, 1, 1}));
  EXPECT_EQ(pixel(20, 20), Color::black());

  // The group sits on the same object as the image, so its alpha has to reach that image too and
  // let the red below show again.
  cover.addComponent<platform::CanvasGroup>().setAlpha(0);
  draw();
  EXPECT_EQ(pixel(320, 480), (Color{1, 0, 0, 1}));
}

TEST_F(UiDrawTest, MaskClipsItsChildren) {
  auto& view = rect(*canvas, {0, 0}, {200, 200});
  view.addComponent<platform::RectMask>();
  rect(view, {0, 0}, {800, 100}).addComponent<platform::UiImage>().setColor({1, 1, 0, 1});
  draw();
  // The mask spans x 220 to 320 and its child 70 to 470, so 400 would be yellow if the child were
  // not clipped.
  EXPECT_EQ(pixel(270, 480), (Color{1, 1, 0, 1}));
  EXPECT_EQ(pixel(400, 480), Color::black()) << "outside the mask";
}

TEST(FontLibraryTest, MeasuresAndRendersWhiteText) {
  platform::FontLibrary fonts;
  ASSERT_TRUE(fonts.available());
  const Vector2 size = fonts.measure("Hello", 40);
  EXPECT_GT(size.x, 40);
  EXPECT_GE(size.y, 40);
  // Empty text gives no image at all, so a caller has to expect null here even with a working
  // font.
  EXPECT_EQ(fonts.render("", 40), nullptr);
  EXPECT_NE(fonts.render("two\nlines", 40), nullptr);

}

// The files are tried in order and the first that opens serves every size.
TEST(FontLibraryTest, FallsBackThroughItsListToTheSystemFont) {
  testing_support::TempDir dir;
  const std::string missing = (dir.path() / "missing.ttf").string();
  const std::string damaged = (dir.path() / "damaged.ttf").string();
  std::ofstream(damaged) << "not a font";

  platform::FontLibrary fonts(std::vector<std::string>{missing, damaged, platform::FontLibrary::kDefaultFontPath});
  EXPECT_EQ(fonts.openedPath(), "") << "nothing is opened before the first text";
  // This call is what opens a font: the path is empty before it and set after it. The damaged file
  // exists but must be passed over like the missing one.
  ASSERT_TRUE(fonts.available());
  EXPECT_EQ(fonts.openedPath(), platform::FontLibrary::kDefaultFontPath);
  EXPECT_NE(fonts.render("Hello", 30), nullptr);
  EXPECT_EQ(fonts.failure(), "");
}

TEST(FontLibraryTest, SaysInOneLineWhyNoTextShowsWhenNoFontOpens) {
  testing_support::TempDir dir;
  const std::string damaged = (dir.path() / "damaged.ttf").string();
  std::ofstream(damaged) << "not a font";
  std::vector<std::string> lines;
  // The sink holds lines by reference and must be in place before the library first tries its
  // files, or the message would be missed.
  platform::Log::toSink([&lines](std::string_view line) { lines.emplace_back(line); });

  // As on a machine without the system's copy, whose game lost its own.
  platform::FontLibrary none(std::vector<std::string>{damaged, "/nonexistent/DejaVuSans.ttf"});
  EXPECT_FALSE(none.available());
  EXPECT_EQ(none.render("Hello", 40), nullptr);
  EXPECT_EQ(none.measure("Hello", 40).x, 0);
  platform::Log::quiet();

  const std::string failure = none.failure();
  EXPECT_EQ(failure.find('\n'), std::string::npos);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(failure.rfind("ui: ", 0), 0u) << failure;
  EXPECT_NE(failure.find(damaged), std::string::npos) << failure;
  EXPECT_NE(failure.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << failure;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(failure) != std::string::npos; }),
            1)
      << "logged once, not per size or per text";
  EXPECT_EQ(lines, std::vector<std::string>{"[error] " + failure}) << "as an error";
}

}  // namespace
