// The beats as the planner reads them ahead: the frame a song time falls in
// must be the one the character itself looks up, or every predicted boost
// and stretch lands a step off.
#include "app/autopilot/BeatTrack.h"

#include <gtest/gtest.h>

#include "app/autopilot/CourseFixtures.h"

namespace autopilot_test {
namespace {

TEST(BeatTrack, FindsTheFrameTheLevelsOwnLookUpFinds) {
  // 43 frames a second over a length that is no whole number of frames, so
  // the products fall close to the frames' edges; before the start and past
  // the end too.
  beatclimb::Level level = beatLevel(3, [](int, beatclimb::SpectralFluxInfo&) {});
  level.clipLengthOverride = 2.9731f;
  const beatclimb::autopilot::BeatTrack beats(&level, 8);
  for (int i = -200; i < 4000; ++i) {
    const float t = static_cast<float>(i) * 0.00097f;
    ASSERT_EQ(beats.indexAt(t), level.GetIndexFromTime(t)) << "at " << t;
  }
  // Each frame's own time is inside it.
  for (int index = 0; index < 129; ++index) EXPECT_EQ(beats.indexAt(beats.timeOfIndex(index)), index);
}

}  // namespace
}  // namespace autopilot_test
