/*
 * Checks how an orthographic camera maps world units to pixels and back, and which camera
 * Camera::main() returns as cameras are tagged, disabled, destroyed or replaced by a scene change.
 * The tests place cameras in the fixture's headless world, mostly through makeCamera. main() and
 * setScreenSizeForAll() are called without a camera object, so their results depend on which
 * cameras exist and are active at that moment.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

using platform::Camera;
using platform::Vector3;

class CameraTest : public ::testing::Test {
 protected:
  // The size is half the visible height: 5 on a screen 960 high gives 960 / 10 = 96 pixels per
  // unit. The tag makes this the camera that main() prefers over untagged ones.
  Camera& makeCamera(Vector3 position, int width, int height, float size = 5) {
    auto& object = run.world().createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition(position);
    auto& camera = object.addComponent<Camera>();
    camera.setScreenSize(width, height);
    camera.setOrthographicSize(size);
    return camera;
  }

  // GoogleTest builds a new fixture for each test, so no camera object is carried over from one
  // test to the next.
  platform::HeadlessRunner run;
};

// Screen x and y are pixels from the bottom-left corner, and z is the depth in front of the
// camera: world z 5 seen from -10 gives 15.
struct Conversion {
  const char* what;
  Vector3 camera;
  int width;
  int height;
  float size;
  Vector3 world;
  Vector3 screen;
};

TEST_F(CameraTest, ConvertsWorldToScreenAndBack) {
  // 540x960 at size 5: 96 pixels per unit, 5.625 units across.
  const Conversion cases[] = {
      {"centre", {0, 0, -10}, 540, 960, 5, {0, 0, 0}, {270, 480, 10}},
      {"bottom-left corner", {0, 0, -10}, 540, 960, 5, {-2.8125f, -5, 0}, {0, 0, 10}},
      {"top-right corner", {0, 0, -10}, 540, 960, 5, {2.8125f, 5, 0}, {540, 960, 10}},
      {"moved camera", {1, 20, -10}, 540, 960, 5, {1, 20, 0}, {270, 480, 10}},
      {"moved camera, off centre", {1, 20, -10}, 540, 960, 5, {2, 22, 5}, {366, 672, 15}},
      {"resized screen", {0, 0, -10}, 1080, 1920, 5, {1, 1, 0}, {732, 1152, 10}},
      {"landscape, bigger size", {0, 0, -10}, 800, 600, 10, {10, -10, 0}, {700, 0, 10}},
  };
  // Traced for "moved camera, off centre": the point is 1 unit right of and 2 above the camera, so
  // x = 270 + 96 = 366 and y = 480 + 192 = 672. The landscape row has 600 / 20 = 30 pixels per
  // unit, so 10 units right is 400 + 300 = 700.
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    Camera& camera = makeCamera(c.camera, c.width, c.height, c.size);
    Vector3 screen = camera.worldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4);
    // Starts from the expected screen point and not from the computed one, so opposite errors in
    // the two directions can't cancel out.
    Vector3 world = camera.screenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    EXPECT_NEAR(world.z, c.world.z, 1e-4);
    // The cameras of earlier rows stay in the world, so each is switched off before the next one
    // is made.
    camera.gameObject().setActive(false);
  }
}

TEST_F(CameraTest, VisibleHeightFromScreenEdgesIsTwiceTheSize) {
  // The star field measures the screen this way.
  Camera& camera = makeCamera({0, 3, -10}, 540, 960, 5);
  // With the camera at y = 3 the edges are at -2 and 8. Depth 0 is enough, as depth doesn't change
  // y in an orthographic view.
  float bottom = camera.screenToWorldPoint({0, 0, 0}).y;
  float top = camera.screenToWorldPoint({0, 960, 0}).y;
  EXPECT_FLOAT_EQ(top - bottom, 10.0f);
  // A screen depth of minus the camera's z lands on the z = 0 plane.
  EXPECT_FLOAT_EQ(camera.screenToWorldPoint({270, 480, 10}).z, 0.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  auto& plainObject = run.world().createObject("Other");
  auto& plain = plainObject.addComponent<Camera>();
  // Without a tagged camera an untagged one will do.
  EXPECT_EQ(Camera::main(), &plain);

  Camera& tagged = makeCamera({0, 0, -10}, 540, 960);
  EXPECT_EQ(Camera::main(), &tagged);

  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
  // Here the whole object is switched off, above only the component; main() must skip the camera
  // either way.
  plainObject.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainIsAbsentOnceItsObjectIsDestroyed) {
  Camera& camera = makeCamera({0, 0, -10}, 540, 960);
  ASSERT_EQ(Camera::main(), &camera);
  camera.gameObject().destroy();
  // main() is asked only after a frame has run since destroy().
  run.run(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeForAllReachesLiveAndLaterCameras) {
  Camera& first = makeCamera({0, 0, -10}, 540, 960);
  Camera::setScreenSizeForAll(300, 600);
  auto& later = run.world().createObject("Later").addComponent<Camera>();
  EXPECT_EQ(first.pixelWidth(), 300);
  EXPECT_EQ(later.pixelHeight(), 600);
  // Cameras made after such a call take over its size, as "Later" just did, so this leaves 540 by
  // 960 for those that follow.
  Camera::setScreenSizeForAll(540, 960);
}

// The global references read the main camera while the menu scene is being
// made, from an awake that may run before the camera object's own.
class ReadsMainCamera : public platform::Behaviour {
 public:
  // Keeps the address of the caller's variable, which must still exist when awake() writes to it.
  explicit ReadsMainCamera(Camera*& seen) : seen_(&seen) {}

 protected:
  void awake() override { *seen_ = Camera::main(); }

 private:
  Camera** seen_;
};

TEST_F(CameraTest, MainIsTheNewScenesCameraAlreadyInTheAwakesOfItsBuild) {
  Camera* seen[2] = {nullptr, nullptr};
  Camera* made[2] = {nullptr, nullptr};
  for (int index : {0, 1}) {
    // The index is captured by value because the builder runs after the loop has moved on; the
    // arrays are captured by reference so that it can fill them.
    run.registerScene(index, [&, index](platform::Scene& s) {
      // Made before the camera object on purpose: its awake must find a camera that is created
      // later in the same build.
      s.createObject("Discovery").addComponent<ReadsMainCamera>(seen[index]);
      auto& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      made[index] = &cam.addComponent<Camera>();
      s.createTemplate("Spare camera").addComponent<Camera>();  // templates never count
    });
  }
  run.loadScene(0);
  EXPECT_EQ(seen[0], made[0]);
  run.engine().scenes().loadScene(1);
  // The frame lets the requested scene change happen before the results are read.
  run.run(1);
  EXPECT_EQ(seen[1], made[1]) << "not the camera of the scene being left";
  EXPECT_EQ(Camera::main(), made[1]);
}

}  // namespace
