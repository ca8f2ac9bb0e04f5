/*
 * Checks that the side walls stand a fixed pixel margin outside the screen and follow it when its
 * size changes. The fixture sets a known screen size and camera, so each expected position can be
 * worked out by hand from a pixel column. Running a frame lets the scaler place the walls and the
 * objects tied to them, and the tests then compare world positions before and after a resize. The
 * last test takes the same path through a real window and renderer.
 */
#include "menu/UIScaler.h"

#include <gtest/gtest.h>

#include "platform/core/SystemInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

using beatclimb::UIScaler;

// The phone screen the game was laid out for, 1080 x 1920 pixels, through
// a camera at the origin of orthographic size 5: 192 pixels per world unit,
// world x = (pixel - 540) / 192.
class UIScalerTest : public ::testing::Test {
 protected:
  UIScalerTest() {
    platform::Camera::setScreenSizeForAll(1080, 1920);
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    auto& cameraObject = run.world().createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    camera = &cameraObject.addComponent<platform::Camera>();
  }
  // The screen size is set for all cameras in the process, so it is put back for later tests.
  ~UIScalerTest() override { platform::Camera::setScreenSizeForAll(540, 960); }

  platform::GameObject& at(const char* name, float x, float y) {
    auto& o = run.world().createObject(name);
    o.transform().setPosition({x, y, 1});
    return o;
  }
  // For example, pixel 1180 on the 1080 wide screen gives (1180 - 540) / 192, about 3.33 units.
  // The scale is the screen height divided by 10, twice the orthographic size.
  static float worldX(float pixel, float width, float pixelsPerUnit) { return (pixel - width / 2) / pixelsPerUnit; }

  platform::HeadlessRunner run;
  platform::Camera* camera = nullptr;
};

TEST_F(UIScalerTest, WallsStandOutsideTheScreenByThePhoneOrTheDesktopMargin) {
  // The phone margin of 100 pixels puts the walls at -100 and 1080 + 100 = 1180, the desktop
  // margin of 40 at -40 and 1120.
  const struct {
    bool desktop;
    float leftPixel, rightPixel;
  } cases[] = {{false, -100, 1180}, {true, -40, 1120}};
  for (const auto& c : cases) {
    const float margin = UIScaler::screenMargin(c.desktop);
    EXPECT_FLOAT_EQ(UIScaler::wallX(*camera, false, margin), worldX(c.leftPixel, 1080, 192)) << c.desktop;
    EXPECT_FLOAT_EQ(UIScaler::wallX(*camera, true, margin), worldX(c.rightPixel, 1080, 192)) << c.desktop;
  }
  EXPECT_EQ(UIScaler::screenMargin(platform::kDesktopFamily), platform::kDesktopFamily ? 40 : 100);
}

TEST_F(UIScalerTest, WallsAndTheirObjectsKeepTheirDistancesAcrossAResize) {
  // The starting places set the distances to keep: the left pad is 0.5 to the right of its wall,
  // the right pad 1 to the left of its own. The differing heights show that only x is changed.
  auto& left = at("WallLeft", -4, 2);
  auto& right = at("WallRight", 4, 3);
  auto& leftPad = at("LeftPad", -3.5f, 7);
  auto& rightPad = at("RightPad", 3, 8);
  auto& scaler = run.world().createObject("Scaler").addComponent<UIScaler>();
  scaler.wall_left = left;
  scaler.wall_right = right;
  scaler.wall_left_obstacles = {leftPad};
  scaler.wall_right_obstacles = {rightPad};
  const float margin = UIScaler::screenMargin(platform::kDesktopFamily);

  run.run(1);
  float leftX = worldX(-margin, 1080, 192);
  float rightX = worldX(1080 + margin, 1080, 192);
  EXPECT_FLOAT_EQ(left.transform().position().x, leftX);
  EXPECT_FLOAT_EQ(right.transform().position().x, rightX);
  EXPECT_FLOAT_EQ(leftPad.transform().position().x, leftX + 0.5f);
  EXPECT_FLOAT_EQ(rightPad.transform().position().x, rightX - 1);
  EXPECT_EQ(left.transform().position().y, 2);
  EXPECT_EQ(right.transform().position().z, 1);
  EXPECT_EQ(rightPad.transform().position().y, 8);

  // A landscape desktop window: 108 pixels per unit, the walls far apart.
  platform::Camera::setScreenSizeForAll(1920, 1080);
  // The pads must still be 0.5 and 1 from their walls, so the distances may neither be scaled with
  // the screen nor measured anew from a wall that has already moved. With a margin of 40 the right
  // wall stands at (1960 - 960) / 108, about 9.26.
  run.run(1);
  leftX = worldX(-margin, 1920, 108);
  rightX = worldX(1920 + margin, 1920, 108);
  EXPECT_FLOAT_EQ(left.transform().position().x, leftX);
  EXPECT_FLOAT_EQ(right.transform().position().x, rightX);
  EXPECT_FLOAT_EQ(leftPad.transform().position().x, leftX + 0.5f);
  EXPECT_FLOAT_EQ(rightPad.transform().position().x, rightX - 1);
}

TEST_F(UIScalerTest, PointConversionsAreTheMainCamerasAndInverse) {
  // The third value is the distance from the camera, so 10 from z = -10 lands on z = 0. Pixel 960
  // is half the height and gives y = 0, while 1080 is the right edge, at 540 / 192 = 2.8125.
  const platform::Vector3 world = UIScaler::getWorldPoint({1080, 960, 10});
  EXPECT_FLOAT_EQ(world.x, worldX(1080, 1080, 192));
  EXPECT_FLOAT_EQ(world.y, 0);
  EXPECT_FLOAT_EQ(world.z, 0);
  const platform::Vector3 back = UIScaler::getScreenPoint(world);
  EXPECT_FLOAT_EQ(back.x, 1080);
  EXPECT_FLOAT_EQ(back.y, 960);
}

// The same through a real (offscreen) window that the player resizes: the
// renderer hands the new size to the cameras and the walls follow.
TEST(UIScalerWindowTest, AResizedWindowKeepsTheWallsAtItsEdges) {
  platform::HeadlessRunner run;
  auto& renderer = run.engine().addSubsystem<platform::Renderer>(
      platform::WindowDef{.width = 540, .height = 960, .headless = true});
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  run.registerScene(0, [](platform::Scene&) {});
  run.loadScene(0);
  auto& cameraObject = run.world().createObject("Main Camera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<platform::Camera>();
  auto& wall = run.world().createObject("WallRight");
  auto& scaler = run.world().createObject("Scaler").addComponent<UIScaler>();
  // The left wall and both obstacle lists stay unset, so the scaler also has to cope with a scene
  // that has one wall.
  scaler.wall_right = wall;
  const float margin = UIScaler::screenMargin(platform::kDesktopFamily);

  run.run(2);
  // At 960 pixels high the scale is 96 per unit; a margin of 40 gives 310 / 96, about 3.23.
  EXPECT_FLOAT_EQ(wall.transform().position().x, (540 + margin - 270) / 96);
  renderer.window().setSize(800, 600);  // 60 pixels per unit
  run.run(2);
  EXPECT_FLOAT_EQ(wall.transform().position().x, (800 + margin - 400) / 60);
  // There is no fixture here to put the shared screen size back after the window has changed it.
  platform::Camera::setScreenSizeForAll(540, 960);
}

}  // namespace
