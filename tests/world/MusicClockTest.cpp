// The music clock against the song's playback position: steady at 60 frames
// a second, and pulled back into step after a slow frame drops fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WorldScene.h"
#include "world/MusicClock.h"

namespace {

using beatclimb::LevelBuilder;
using beatclimb::References;

struct ClockScene : world_test::WorldScene {
  ClockScene() : builder(WorldScene::builder(world_test::emptyLevel(30), 30)) {
    run.clock().setFrameLength(1.0 / 60);
  }
  float gap() const { return std::abs(References::currentSongTime - References::src->time()); }
  LevelBuilder& builder;
};

TEST(MusicClock, FollowsTheSongWithinAStepAtSixtyFramesASecond) {
  ClockScene s;
  float worst = 0;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    s.steps(1);
    worst = std::max(worst, s.gap());
  }
  EXPECT_LT(worst, 0.021f);
  EXPECT_LT(s.builder.clockDriftMs(), 21);
  EXPECT_EQ(s.builder.clockResyncs(), 0) << "a healthy run never jumps";
  EXPECT_NEAR(References::currentSongTime, 5, 0.04f);
}

TEST(MusicClock, CatchesUpWithTheSongAfterASlowFrameDropsSteps) {
  ClockScene s;
  s.steps(60);
  // A 0.3 s hitch: the runtime runs 5 fixed steps (0.1 s) and drops the rest,
  // while the song plays on.
  s.run.clock().setFrameLength(0.3);
  s.steps(1);
  s.run.clock().setFrameLength(1.0 / 60);
  s.steps(1);
  EXPECT_LT(s.gap(), 0.021f) << "back in step by the next frame";
  EXPECT_EQ(s.builder.clockResyncs(), 1);
  EXPECT_NEAR(s.builder.clockDriftMs(), 200, 20) << "the drift seen is reported, not hidden";
  s.steps(120);
  EXPECT_LT(s.gap(), 0.021f);
  EXPECT_EQ(s.builder.clockResyncs(), 1);
}

}  // namespace

namespace {

// The player's audio offset: the clock runs that far behind the playback
// position, as what is heard does.
TEST(MusicClock, RunsTheAudioOffsetBehindThePosition) {
  struct Offset {
    Offset() { beatclimb::MusicClock::audioOffset = 0.12f; }
    ~Offset() { beatclimb::MusicClock::audioOffset = 0; }
  } offset;
  ClockScene s;
  s.steps(60);
  EXPECT_NEAR(References::src->time() - References::currentSongTime, 0.12f, 0.021f);
  // The clock waits at 0 for the song's first sound, then keeps its distance.
  const int resyncs = s.builder.clockResyncs();
  s.steps(60 * 2);
  EXPECT_NEAR(References::src->time() - References::currentSongTime, 0.12f, 0.021f);
  EXPECT_EQ(s.builder.clockResyncs(), resyncs) << "steady once the offset is taken up";
}

// Any offset the settings' 5 ms steps allow, early or late, moves the clock
// by exactly that much from the song's first frame: not only one large
// enough to pass for a drift.
TEST(MusicClock, AnyOffsetShiftsTheClockByItsSizeFromTheFirstFrame) {
  constexpr int kFrames = 60 * 3;
  auto clockWith = [](float offsetSeconds) {
    beatclimb::MusicClock::audioOffset = offsetSeconds;
    std::vector<float> clock;
    int resyncs = 0;
    {
      ClockScene s;
      for (int frame = 0; frame < kFrames; ++frame) {
        s.steps(1);
        clock.push_back(References::currentSongTime);
      }
      resyncs = s.builder.clockResyncs();
    }
    beatclimb::MusicClock::audioOffset = 0;
    EXPECT_EQ(resyncs, 0) << offsetSeconds << " s: the offset is no resync";
    return clock;
  };
  const std::vector<float> plain = clockWith(0);
  for (const float offset : {0.005f, 0.02f, 0.03f, 0.045f, -0.02f, -0.2f}) {
    SCOPED_TRACE(offset);
    const std::vector<float> shifted = clockWith(offset);
    ASSERT_EQ(shifted.size(), plain.size());
    for (std::size_t frame = 0; frame < plain.size(); ++frame) {
      if (plain[frame] <= 0) continue;  // the song has not begun
      ASSERT_NEAR(shifted[frame], std::max(plain[frame] - offset, 0.0f), 1e-4f) << "frame " << frame;
    }
  }
}

}  // namespace
