#include "platform/host/FrameStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/host/GameHost.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/World.h"

using namespace platform;

TEST(FrameStats, PercentilesByNearestRank) {
  std::vector<float> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(static_cast<float>(i));
  EXPECT_EQ(FrameStats::percentile(hundred, 50), 50);
  EXPECT_EQ(FrameStats::percentile(hundred, 99), 99);
  EXPECT_EQ(FrameStats::percentile(hundred, 100), 100);
  EXPECT_EQ(FrameStats::percentile(hundred, 0), 1);
  EXPECT_EQ(FrameStats::percentile({7}, 99), 7);
  EXPECT_EQ(FrameStats::percentile({}, 50), 0);
}

namespace {

// Work that shows on the steady clock: one slow update, and drawing that
// takes a while every frame.
constexpr auto kSlowUpdate = std::chrono::milliseconds(4);
constexpr auto kSlowDraw = std::chrono::milliseconds(5);

struct SlowOnce : Behaviour {
  void update() override {
    if (time().frameCount() == 3) std::this_thread::sleep_for(kSlowUpdate);
  }
};
struct SlowDraw : Subsystem {
  void render(Engine&) override { std::this_thread::sleep_for(kSlowDraw); }
};

}  // namespace

TEST(FrameStats, TheHostMeasuresTheGamesWorkApartFromTheDrawingInRealTime) {
  GameHost host({.headless = true, .frameSeconds = 0.02, .maxFrames = 12});
  host.engine().addSubsystem<SlowDraw>();
  host.engine().world().createObject("Slow").addComponent<SlowOnce>();
  ASSERT_EQ(host.run(), 0);

  const FrameStats& stats = host.frameStats();
  ASSERT_EQ(stats.frames(), 12u);
  EXPECT_LE(stats.workP50(), stats.workP99());
  EXPECT_LE(stats.drawP50(), stats.drawP99());
  EXPECT_GE(*std::max_element(stats.workMs().begin(), stats.workMs().end()), 4.0f) << "the slow update";
  EXPECT_GE(stats.drawP50(), 5.0) << "drawing counts as drawing";
  EXPECT_LT(stats.workP50(), 5.0) << "and not as the game's work";
}
