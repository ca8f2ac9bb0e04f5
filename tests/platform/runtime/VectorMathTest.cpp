/*
 * Checks the two ways of moving a vector towards a target: moveTowards, which takes a step of
 * limited length, and smoothDamp, which follows a damped spring. smoothDamp keeps its state in the
 * caller's velocity, so its tests call it step by step with the same variable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/VectorMath.h"

using namespace platform;

TEST(VectorMath, MoveTowardsStepsByTheDeltaAndStopsOnTheTarget) {
  struct Case {
    Vector3 from;
    Vector3 to;
    float delta;
    Vector3 expected;
  };
  // From (0, 0, 0) to (3, 4, 0) is a distance of 5, so a delta of 2.5 goes half way, to (1.5, 2,
  // 0). Equal points have no direction to divide out, and a negative delta moves nothing.
  for (const Case& c : {Case{{0, 3, 0}, {0, 0, 0}, 0.01f, {0, 2.99f, 0}},  // the look-ahead shrinking
                        Case{{0, 0.005f, 0}, {0, 0, 0}, 0.01f, {0, 0, 0}},  // stops at zero, never past it
                        Case{{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
                        Case{{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
                        Case{{0, 0, 0}, {3, 4, 0}, -1, {0, 0, 0}}}) {
    const Vector3 got = moveTowards(c.from, c.to, c.delta);
    EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
  }
  EXPECT_EQ(moveTowards(Vector2{0, 0}, Vector2{0, 10}, 4), (Vector2{0, 4}));
}

// From rest, a critically damped spring with w = 2 / T has covered
// 1 - (1 + w t) e^(-w t) of the way at time t: 59.4% after T, 90.8% after 2T.
TEST(VectorMath, SmoothDampFollowsTheCriticallyDampedSpringWithoutOvershoot) {
  constexpr float kStep = 0.02f;  // the fixed step, seconds
  Vector3 position{0, 0, -10};
  Vector3 velocity;
  const Vector3 target{0, 10, -10};
  float highest = 0;
  for (int step = 1; step <= 500; ++step) {
    // Each call reads and updates velocity; a fresh one per step would start from rest every time.
    position = smoothDamp(position, target, velocity, 1.0f, kNoSpeedLimit, kStep);
    EXPECT_LE(position.y, target.y) << "step " << step;
    EXPECT_GE(position.y, highest) << "never turns back";
    highest = position.y;
    // 50 steps of 0.02 s make one smoothing time and 100 make two, hence 59.4% and 90.8% of the 10
    // units.
    if (step == 50) {
      EXPECT_NEAR(position.y, 5.94f, 0.06f);
    } else if (step == 100) {
      EXPECT_NEAR(position.y, 9.08f, 0.06f);
    }
  }
  EXPECT_NEAR(position.y, 10, 1e-3f);
  EXPECT_FLOAT_EQ(position.z, -10);
  EXPECT_TRUE(std::isfinite(velocity.y));
}

TEST(VectorMath, SmoothDampHonoursTheSpeedLimitAndAZeroStep) {
  Vector2 position{0, 0};
  Vector2 velocity;
  // 50 steps of 0.02 s last one second, so the limit allows 2 units although the target is 100
  // away.
  for (int step = 0; step < 50; ++step) position = smoothDamp(position, {100, 0}, velocity, 0.5f, 2.0f, 0.02f);
  EXPECT_GT(position.x, 1.0f);
  EXPECT_LE(position.x, 2.0f + 1e-3f) << "at most 2 units per second";

  const Vector2 before = position;
  const Vector2 v = velocity;
  // A step of no time has to leave position and velocity exactly as they were, so nothing may be
  // divided by it.
  EXPECT_EQ(smoothDamp(position, {100, 0}, velocity, 0.5f, 2.0f, 0), before);
  EXPECT_EQ(velocity, v);
}
