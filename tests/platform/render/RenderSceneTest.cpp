#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "support/TempDir.h"

namespace {

using platform::Color;
using platform::Sprite;
using platform::SpriteShape;
using platform::Vector3;
using Rgb = std::array<int, 3>;

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

Rgb rgbAt(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2]};
}

// The test scene: camera at the origin (size 5 on 540x960: 96 pixels per
// unit), a red box covering world x 0..2, y 1..3, and a green unit box on top
// of its centre, drawn first but sorted in front.
void buildScene(platform::Scene& scene) {
  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<platform::Camera>().setBackgroundColor(kBlue);

  auto& front = scene.createObject("Front");
  front.transform().setPosition({1, 2, 0});
  auto& green = front.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kGreen);
  green.setSortingOrder(1);

  auto& box = scene.createObject("Red box");
  box.transform().setPosition({1, 2, 0});
  box.transform().setLocalScale({2, 2, 1});
  box.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kRed);
}

class RenderSceneTest : public ::testing::Test {
 protected:
  RenderSceneTest() {
    run.registerScene(0, buildScene);
    run.loadScene(0);
  }

  // Pixel of a world point in the last frame (image rows run top down).
  Rgb worldPixel(const platform::Image& frame, float x, float y) {
    Vector3 s = platform::Camera::main()->worldToScreenPoint({x, y, 0});
    return rgbAt(frame, static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
  }

  platform::HeadlessRunner run;
  platform::Renderer& renderer = run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
};

TEST_F(RenderSceneTest, DrawsSpritesAtTheirWorldPlacesInSortedOrder) {
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width, 540);
  ASSERT_EQ(frame->height, 960);

  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  EXPECT_EQ(worldPixel(*frame, 1, 2), green) << "the front sprite covers the centre";
  EXPECT_EQ(worldPixel(*frame, 0.2f, 1.2f), red) << "inside the red box, outside the green one";
  EXPECT_EQ(worldPixel(*frame, 1.8f, 2.8f), red);
  EXPECT_EQ(worldPixel(*frame, -0.2f, 2), blue) << "left of the box";
  EXPECT_EQ(worldPixel(*frame, 1, 3.2f), blue) << "above the box";
  EXPECT_EQ(rgbAt(*frame, 5, 5), blue) << "a screen corner shows the background";
}

TEST_F(RenderSceneTest, TheCameraMovesTheWorldOnScreen) {
  platform::Camera::main()->transform().setPosition({1, 2, -10});
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(rgbAt(*frame, 270, 480), (Rgb{0, 255, 0})) << "the box centre is now the screen centre";
}

TEST_F(RenderSceneTest, ScreenPassesDrawOverTheWorldFromTheBottomLeft) {
  renderer.addScreenPass([](platform::ScreenCanvas& canvas) {
    canvas.fillRect({0, 0, 100, 50}, {1, 1, 0, 1});
    canvas.fillRoundedRect({400, 800, 140, 160}, 30, {1, 1, 1, 1});
  });
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(rgbAt(*frame, 10, 959 - 10), (Rgb{255, 255, 0})) << "near the bottom-left corner";
  EXPECT_EQ(rgbAt(*frame, 10, 959 - 60), (Rgb{0, 0, 255})) << "above the rect";
  EXPECT_EQ(rgbAt(*frame, 470, 959 - 880), (Rgb{255, 255, 255})) << "inside the rounded rect";
  EXPECT_EQ(rgbAt(*frame, 401, 959 - 959), (Rgb{0, 0, 255})) << "its rounded top-left corner is cut";
}

TEST_F(RenderSceneTest, ClipsDropDrawsOutsideTheClipRect) {
  renderer.addScreenPass([](platform::ScreenCanvas& canvas) {
    canvas.pushClip({0, 0, 50, 50});
    canvas.fillRect({0, 0, 200, 200}, {1, 1, 1, 1});
    canvas.pushClip({100, 100, 10, 10});  // no overlap with the outer clip: nothing passes
    canvas.fillRect({0, 0, 540, 960}, {1, 0, 1, 1});
    canvas.popClip();
    canvas.popClip();
  });
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(rgbAt(*frame, 10, 959 - 10), (Rgb{255, 255, 255}));
  EXPECT_EQ(rgbAt(*frame, 100, 959 - 100), (Rgb{0, 0, 255}));
  EXPECT_EQ(rgbAt(*frame, 105, 959 - 105), (Rgb{0, 0, 255}));
}

TEST_F(RenderSceneTest, ScreenshotWritesAPngThatReadsBack) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "frame.png").string();
  EXPECT_FALSE(renderer.window().screenshot(path)) << "no frame yet";

  run.run(1);
  platform::SaveResult saved = renderer.window().screenshot(path);
  ASSERT_TRUE(saved) << saved.error;

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::uint8_t* centre = pixels + 480 * rgba->pitch + 270 * 4;  // world (0, 0): background
  EXPECT_EQ((Rgb{centre[0], centre[1], centre[2]}), (Rgb{0, 0, 255}));
  Vector3 box = platform::Camera::main()->worldToScreenPoint({1, 2, 0});
  const std::uint8_t* green = pixels + (959 - static_cast<int>(box.y)) * rgba->pitch + static_cast<int>(box.x) * 4;
  EXPECT_EQ((Rgb{green[0], green[1], green[2]}), (Rgb{0, 255, 0}));
  SDL_FreeSurface(rgba);
}

TEST_F(RenderSceneTest, ScreenshotToAMissingFolderSaysWhy) {
  run.run(1);
  platform::SaveResult saved = renderer.window().screenshot("/nonexistent-folder/frame.png");
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.error.find("render: /nonexistent-folder/frame.png"), std::string::npos) << saved.error;
}

TEST_F(RenderSceneTest, ResizingTheWindowResizesFrameAndCameras) {
  renderer.window().setSize(300, 400);
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 300);
  EXPECT_EQ(frame->height, 400);
  EXPECT_EQ(platform::Camera::main()->pixelWidth(), 300);
  EXPECT_EQ(worldPixel(*frame, 1, 2), (Rgb{0, 255, 0}));
  renderer.window().setSize(540, 960);
  run.run(1);
}

// Back from full screen the window has its old size again, also where no
// window manager puts it back. The offscreen driver is such a place, with a
// shown window (a hidden one never changes size).
TEST(WindowFullScreen, LeavingFullScreenGivesTheWindowItsSizeBack) {
  platform::WindowDef def;
  def.width = 300;
  def.height = 400;
  def.headless = false;  // on the tests' offscreen driver all the same
  // Software drawing, as headless: the GL drivers leak at exit.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  platform::Window window(def);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (!window.isOpen()) GTEST_SKIP() << window.error();
  ASSERT_EQ(window.width(), 300);
  window.setFullscreen(true);
  window.setFullscreen(false);
  EXPECT_FALSE(window.isFullscreen());
  EXPECT_EQ(window.width(), 300);
  EXPECT_EQ(window.height(), 400);
}

// The portrait window on a screen too small for it keeps its shape at the
// largest size that fits; one that fits, or a screen of unknown size, keeps
// the size asked for.
TEST(WindowFit, AWindowTooBigForTheScreenShrinksToFitKeepingItsShape) {
  using Size = platform::Window::Size;
  struct Case {
    Size wanted, bounds, fitted;
  };
  const Case cases[] = {
      {{540, 960}, {1920, 1050}, {540, 960}},  // fits
      {{540, 960}, {1366, 728}, {409, 728}},   // a laptop's screen less its panel
      {{540, 960}, {400, 2000}, {400, 711}},   // too narrow
      {{540, 960}, {540, 960}, {540, 960}},    // just fits
      {{540, 960}, {0, 0}, {540, 960}},        // unknown
      {{0, -5}, {800, 600}, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Window::fitWithin(c.wanted, c.bounds), c.fitted)
        << c.wanted.width << "x" << c.wanted.height << " in " << c.bounds.width << "x" << c.bounds.height;
  }
}

// A headless run that wants no picture skips the drawing; the window keeps
// the last frame drawn, the cameras still follow the window's size, and the
// frames drawn again after it show the world as it is then.
TEST_F(RenderSceneTest, WithDrawingOffTheWindowKeepsItsLastFrame) {
  run.run(1);
  renderer.setDrawing(false);
  platform::Camera::main()->transform().setPosition({1, 2, -10});
  renderer.window().setSize(300, 400);
  run.run(2);
  std::optional<platform::Image> kept = renderer.window().captureFrame();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 540) << "nothing drawn since";
  EXPECT_EQ(rgbAt(*kept, 270, 480), (Rgb{0, 0, 255})) << "the camera's move is not shown";
  EXPECT_EQ(platform::Camera::main()->pixelWidth(), 300);

  renderer.setDrawing(true);
  run.run(1);
  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(rgbAt(*frame, 150, 200), (Rgb{0, 255, 0}));
  renderer.window().setSize(540, 960);
  run.run(1);
}

TEST_F(RenderSceneTest, TrailsAndParticlesReachTheFrame) {
  auto& runner = run.world().createObject("Runner");
  runner.transform().setPosition({-2, -4, 0});
  auto& trail = runner.addComponent<platform::TrailRenderer>();
  trail.setStartColor({1, 1, 1, 1});
  trail.setEndColor({1, 1, 1, 1});
  trail.setWidths(0.5f, 0.5f);
  for (int i = 0; i <= 10; ++i) {
    runner.transform().setPosition({-2, -4 + 0.2f * i, 0});
    run.run(1);
  }
  auto& boom = run.world().createObject("Boom");
  boom.transform().setPosition({-1, 4, 0});
  auto& particles = boom.addComponent<platform::ParticleSystem>();
  particles.settings().startSize = 0.5f;
  particles.settings().startSpeed = 0;
  particles.setStartColor({1, 1, 0, 1});
  particles.setSprite(Sprite::shape(SpriteShape::Box));
  particles.emit(1);
  run.run(1);

  std::optional<platform::Image> frame = renderer.window().captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(worldPixel(*frame, -2, -3), (Rgb{255, 255, 255})) << "on the trail's path";
  EXPECT_EQ(worldPixel(*frame, -2.5f, -3), (Rgb{0, 0, 255})) << "beside it: half a unit wide";
  EXPECT_EQ(worldPixel(*frame, -1, 4), (Rgb{255, 255, 0})) << "the particle";
}

}  // namespace
