#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::CanvasRenderMode;
using platform::Color;
using platform::Vector2;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kPanel{0, 0, 1, 1};    // the canvas among sprites: blue
constexpr Color kOverlay{1, 1, 1, 1};  // the overlay canvas: white

// A 540 x 960 window with a camera at the origin (96 pixels per world
// unit), a full-screen blue panel on a canvas among the sprites at order 0,
// and unit boxes at world x -2, -1, 0, 1 whose colour says what they are.
class CanvasAmongSpritesTest : public ::testing::Test {
 protected:
  CanvasAmongSpritesTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    auto& cameraObject = run.world().createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<platform::Camera>().setBackgroundColor(kBlack);

    panelCanvas = &makeCanvas("Panel canvas", CanvasRenderMode::AmongSprites, 0);
    panel = &fullScreenImage(*panelCanvas, kPanel);
  }

  platform::Canvas& makeCanvas(const std::string& name, CanvasRenderMode mode, int order) {
    auto& o = run.world().createObject(name);
    auto& c = o.addComponent<platform::Canvas>();
    c.setRenderMode(mode);
    c.setSortingOrder(order);
    return c;
  }

  platform::UiImage& fullScreenImage(platform::Canvas& on, Color color) {
    auto& o = on.gameObject().createChild("image");
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    auto& image = o.addComponent<platform::UiImage>();
    image.setColor(color);
    return image;
  }

  platform::SpriteRenderer& box(float x, Color color, int order, const char* layer = "Default") {
    auto& o = run.world().createObject("box");
    o.transform().setPosition({x, 0, 0});
    auto& sprite = o.addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::Box), color);
    sprite.setSortingOrder(order);
    sprite.setSortingLayerName(layer);
    return sprite;
  }

  Color worldPixel(float x, float y) {
    std::optional<platform::Image> frame = renderer.window().captureFrame();
    if (!frame) return Color::clear();
    const platform::Vector3 s = platform::Camera::main()->worldToScreenPoint({x, y, 0});
    const std::uint8_t* p = frame->at(static_cast<int>(s.x), frame->height - 1 - static_cast<int>(s.y));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }

  platform::HeadlessRunner run;
  platform::InputSystem& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  platform::Renderer& renderer =
      run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.width = 540, .height = 960, .headless = true});
  platform::UiSystem& ui = run.engine().addSubsystem<platform::UiSystem>(input, &renderer);
  platform::Canvas* panelCanvas = nullptr;
  platform::UiImage* panel = nullptr;
};

TEST_F(CanvasAmongSpritesTest, SpritesSortInFrontOfAndBehindThePanelByOrder) {
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  box(-2, {1, 0, 0, 1}, -1);  // behind the panel
  box(-1, {0, 1, 0, 1}, 1);   // in front of it
  box(0, {1, 1, 0, 1}, 0);    // a tie: the panel covers it
  box(1, {1, 0, 1, 1}, -5, "front");  // a later sorting layer beats any order
  run.run(1);

  EXPECT_EQ(worldPixel(-2, 0), kPanel);
  EXPECT_EQ(worldPixel(-1, 0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(worldPixel(0, 0), kPanel);
  EXPECT_EQ(worldPixel(1, 0), (Color{1, 0, 1, 1}));

  // The panel moved behind everything by its order: every box shows.
  panelCanvas->setSortingOrder(-10);
  run.run(1);
  EXPECT_EQ(worldPixel(-2, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(worldPixel(0, 0), (Color{1, 1, 0, 1}));
  EXPECT_EQ(worldPixel(2, 0), kPanel);  // no box there
}

TEST_F(CanvasAmongSpritesTest, OverlayCanvasesCoverTheWorldAndEveryCanvasAmongSprites) {
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  box(-1, {0, 1, 0, 1}, 50);
  platform::Canvas& overlay = makeCanvas("Overlay", CanvasRenderMode::Overlay, -100);
  auto& corner = fullScreenImage(overlay, kOverlay);
  auto& rect = *corner.gameObject().getComponent<platform::RectTransform>();
  rect.setAnchors({0, 0}, {0, 0});  // a 200 x 200 unit square at the bottom-left corner
  rect.setPivot({0, 0});
  rect.setSizeDelta({200, 200});
  panelCanvas->setSortingOrder(100);
  run.run(1);
  EXPECT_EQ(worldPixel(-1, 0), kPanel);                            // the panel at 100 covers the box at 50
  EXPECT_EQ(worldPixel(-2.7f, -4.9f), kOverlay);                   // the overlay at -100 covers the panel
  // Hit-testing follows the same order: the overlay is in front.
  EXPECT_EQ(ui.raycast({10, 10}), &corner);
  EXPECT_EQ(ui.raycast({300, 500}), panel);
  ASSERT_EQ(ui.canvases().size(), 2u);
  EXPECT_EQ(ui.canvases().back(), &overlay);
}

TEST_F(CanvasAmongSpritesTest, CanvasesSortAmongEachOtherByLayerThenOrder) {
  platform::Canvas& inFront = makeCanvas("Front layer", CanvasRenderMode::AmongSprites, -50);
  inFront.setSortingLayerName("front");
  platform::Canvas& behind = makeCanvas("Behind", CanvasRenderMode::AmongSprites, -1);
  run.run(1);
  const std::vector<platform::Canvas*> order = ui.canvases();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &behind);
  EXPECT_EQ(order[1], panelCanvas);
  EXPECT_EQ(order[2], &inFront);
}

}  // namespace
