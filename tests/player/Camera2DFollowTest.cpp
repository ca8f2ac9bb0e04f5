#include "player/Camera2DFollow.h"

#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/VectorMath.h"
#include "platform/runtime/World.h"

namespace {

using beatclimb::Camera2DFollow;

// A camera under a parent and a plain target object, on 0.02 s frames.
struct FollowScene {
  FollowScene() {
    platform::GameObject& rig = run.world().createObject("Rig");
    rig.transform().setPosition({5, 5, 0});
    platform::GameObject& cam = run.world().createObject("Camera", &rig);
    follow = &cam.addComponent<Camera2DFollow>();
  }
  platform::GameObject& addTarget(platform::Vector3 at) {
    platform::GameObject& t = run.world().createObject("Target");
    t.setTag("Player");
    t.transform().setPosition(at);
    return t;
  }
  platform::Vector3 camera() const { return follow->transform().position(); }

  platform::HeadlessRunner run{0.02};
  Camera2DFollow* follow = nullptr;
};

TEST(Camera2DFollow, TheFirstStepLooksAheadFromHeightZeroThenTheLookAheadShrinks) {
  FollowScene s;
  platform::GameObject& t = s.addTarget({0, 2, 0});
  s.follow->target = t;
  s.run.run(1);
  EXPECT_EQ(s.follow->gameObject().parent(), nullptr) << "detached when first active";
  EXPECT_EQ(s.follow->lookAheadPos.y, 3) << "the first step measures from y = 0";

  // Standing still, the look-ahead goes back by 0.5 units a second.
  s.run.run(10);
  EXPECT_NEAR(s.follow->lookAheadPos.y, 3 - 10 * 0.5f * 0.02f, 1e-5f);
  s.run.run(300);
  EXPECT_EQ(s.follow->lookAheadPos.y, 0);
}

// The follow runs on the full x and the camera is put at a third of it; the
// next step starts from that third.
TEST(Camera2DFollow, CompressesTheHorizontalFollowToAThird) {
  FollowScene s;
  platform::GameObject& t = s.addTarget({3, 0, 0});  // level: no look-ahead
  s.follow->target = t;
  platform::Vector3 velocity;
  for (int i = 0; i < 5; ++i) {
    const platform::Vector3 from = i == 0 ? platform::Vector3{5, 5, 0} : s.camera();  // the rig's place, then its own
    const platform::Vector3 next = platform::smoothDamp(from, {3, 0, 0}, velocity, 1, platform::kNoSpeedLimit, 0.02f);
    s.run.run(1);
    EXPECT_FLOAT_EQ(s.camera().x, next.x / 3) << "step " << i;
    EXPECT_FLOAT_EQ(s.camera().y, next.y + 0.2f) << "step " << i;
  }
  EXPECT_EQ(s.follow->lookAheadPos.y, 0);

  // Held at a third, the camera never catches up with the target's x.
  s.run.run(500);
  EXPECT_LT(s.camera().x, 1.5f);
}

TEST(Camera2DFollow, StaysAtTheFloorAndAtItsDepth) {
  FollowScene s;
  platform::GameObject& t = s.addTarget({0, -30, 7});
  s.follow->target = t;
  s.run.run(1);
  EXPECT_EQ(s.camera().z, -10);
  s.run.run(400);
  EXPECT_FLOAT_EQ(s.camera().y, s.follow->yPosRestriction + 0.2f);
  EXPECT_EQ(s.camera().z, -10);
}

TEST(Camera2DFollow, WithoutATargetSearchesForThePlayerTwiceASecond) {
  FollowScene s;
  s.run.run(1);  // searched at once: nothing there
  platform::GameObject& t = s.addTarget({0, 4, 0});
  s.run.run(20);  // 0.4 s: not yet time to search again
  EXPECT_FALSE(s.follow->target);
  s.run.run(6);
  EXPECT_EQ(s.follow->target.get(), &t);

  t.destroy();  // a target that dies sends it back to searching
  s.run.run(2);
  EXPECT_FALSE(s.follow->target);
}

}  // namespace
