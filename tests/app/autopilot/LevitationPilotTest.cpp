#include "app/autopilot/LevitationPilot.h"

#include <gtest/gtest.h>

#include "app/autopilot/ClimbPlanner.h"
#include "app/autopilot/CourseFixtures.h"
#include "app/autopilot/PilotTuning.h"

namespace autopilot_test {
namespace {

using beatclimb::autopilot::ClimbPlanner;
using beatclimb::autopilot::LevitationPilot;

// Frames 43 to 171 (seconds 1 to 4) levitate.
const beatclimb::Level& stretch() {
  static const beatclimb::Level level =
      beatLevel(6, [](int i, beatclimb::SpectralFluxInfo& f) { f.isLevitationTime = i >= 43 && i < 172; });
  return level;
}

Course floating(float x, float vx, float songTime) {
  Course c = gameCourse();
  c.character.position = {x, 20};
  c.character.velocity = {vx, 8};
  c.character.levitating = true;
  c.songTime = songTime;
  return c;
}

TEST(LevitationPilot, HoldsTheCentreLineAndBrakesBeforeIt) {
  const beatclimb::autopilot::BeatTrack beats(&stretch(), 8);
  LevitationPilot pilot;
  const ClimbPlanner planner;
  const struct {
    float x, vx;
    bool pushRight;
  } cases[] = {
      {-3, 0, true},     // from a wall: towards the centre
      {3, 0, false},
      {-1, 5, false},    // coming in fast: braking already
      {0.5f, -0.5f, false},  // close and slow: still towards it
      {-0.5f, 0.5f, true},
  };
  for (const auto& k : cases) {
    const auto command = pilot.steer(floating(k.x, k.vx, 2), beats, planner);
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->hold) << "the button held makes the push the strong one";
    EXPECT_EQ(command->point.x > k.x, k.pushRight) << "x " << k.x << " vx " << k.vx;
  }
}

TEST(LevitationPilot, LeansToAWallBeforeTheEndAndLetsGoWhileTheStretchLasts) {
  const beatclimb::autopilot::BeatTrack beats(&stretch(), 8);
  const float end = beats.levitationEnd(beats.indexAt(2));
  ASSERT_NEAR(end, 4, 0.03f);
  LevitationPilot pilot;
  const ClimbPlanner planner;

  // In the last stretch of it the character is held a little to one side,
  // so that the throw that ends it goes to that wall.
  const auto lean = pilot.steer(floating(0, 0, end - 0.5f), beats, planner);
  ASSERT_TRUE(lean);
  const auto again = pilot.steer(floating(0.05f, 0, end - 0.4f), beats, planner);
  ASSERT_TRUE(again);
  EXPECT_EQ(lean->point.x > 0, again->point.x > 0.05f) << "the side is chosen once";

  const auto last = pilot.steer(floating(0, 0, end - beatclimb::autopilot::tuning::kLetGoSeconds / 2), beats, planner);
  ASSERT_TRUE(last);
  EXPECT_FALSE(last->hold) << "let go while a release cannot jump";

  Course landed = floating(-3.2f, 0, end + 0.5f);
  landed.character.levitating = false;
  EXPECT_FALSE(pilot.steer(landed, beats, planner)) << "after the stretch it is the climb's turn";
}

}  // namespace
}  // namespace autopilot_test
