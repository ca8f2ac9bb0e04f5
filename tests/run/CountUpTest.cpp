// The run controller's two frame-stepped routines: the countdown and the
// count-up of a score bar.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/LevelMenuHandler.h"
#include "run/support/GameSceneFixture.h"

namespace beatclimb {
namespace {

// Starts a run and borrows the first score bar, its label and the end screen's total, so the
// routines can be driven without an end screen.
class CountUpTest : public run_test::GameSceneFixture {
 protected:
  void SetUp() override {
    startRun();
    bar = handler->scoreSliders[0];
    label = handler->sliderScoreTexts[0];
    total = handler->endGameScore;
  }
  double now() { return run.engine().time().frameTime(); }

  // Runs the routine to its completion; returns its length in seconds.
  double runToCompletion(platform::Routine routine, bool& done, double limit = 10) {
    // The flag must be the one that the routine's completion sets. The limit is in engine time and
    // ends the loop for a routine that never completes. The result is a whole number of frames, so
    // callers allow about one frame of error.
    const double began = now();
    handler->startRoutine(std::move(routine));
    while (!done && now() - began < limit) run.run(1);
    EXPECT_TRUE(done);
    return now() - began;
  }

  platform::Handle<platform::Slider> bar;
  platform::Handle<platform::Text> label;
  platform::Handle<platform::Text> total;
};

// Counting from 250 down to 0 with both ends included gives 251 steps of 0.02 s. That is no whole
// number of 1/60 s frames: if each wait were rounded up to two frames, the countdown would last
// about 8.4 s.
TEST_F(CountUpTest, AFiveSecondCountdownTakes251StepsAndFiveSeconds) {
  run.clock().setFrameLength(1.0 / 60);  // waits shorter than a frame must still add up
  run_test::LogCapture log;
  bool done = false;
  const double took = runToCompletion(handler->countdown(5, false, handler->reviveCounter, [&] { done = true; }), done);
  EXPECT_EQ(log.countStartingWith("countdown: "), 251);
  EXPECT_EQ(log.lines.front(), "countdown: 250");
  EXPECT_EQ(log.countStartingWith("countdown trigger"), 1);
  EXPECT_EQ(textOf(handler->reviveCounter), "0");
  EXPECT_NEAR(took, 5.01, 1.0 / 60 + 1e-6);
}

TEST_F(CountUpTest, ACountdownShowsWholeSecondsRoundedHalfToEven) {
  handler->startRoutine(handler->countdown(5, false, handler->reviveCounter, {}));
  EXPECT_EQ(textOf(handler->reviveCounter), "5");
  run.run(75);  // one step a frame: step 175 of 250 shows 3.5 s
  EXPECT_EQ(textOf(handler->reviveCounter), "4");
  run.run(50);  // 2.5 s
  EXPECT_EQ(textOf(handler->reviveCounter), "2");
  run.run(1);  // 2.48 s
  EXPECT_EQ(textOf(handler->reviveCounter), "2");
}

TEST_F(CountUpTest, ATapEndsAnExitableCountdown) {
  bool done = false;
  handler->startRoutine(handler->countdown(5, true, {}, [&] { done = true; }));
  run.run(10);
  EXPECT_TRUE(handler->isCounting);
  tapMouse();
  run.run(2);
  EXPECT_TRUE(done);
  EXPECT_FALSE(handler->isCounting);
  // The tap is used up, so it cannot also end the next routine that waits for one.
  EXPECT_FALSE(handler->tap);
}

// A full bar takes 2 s and other values their share: 37 of 100 takes 0.74 s. The total starts at
// 100 and gains five times the value, 100 + 5 * 37 = 285. A maximum of 0 leaves the bar at 0 but
// still pays 200 into the total, and a value above its maximum is not clamped.
TEST_F(CountUpTest, CountScoreFillsTheBarInProportionalSteps) {
  const struct {
    const char* name;
    float value;
    float maxValue;
    double seconds;  // expected length
    const char* label;
    const char* total;
    float bar;
  } cases[] = {
      {"full bar", 100, 100, 2.0, "100", "600", 1.0f},
      {"part-full bar", 37, 100, 0.74, "37", "285", 0.37f},
      {"above its maximum", 150, 100, 3.0, "150", "850", 1.5f},
      {"no maximum", 40, 0, 0.0, "40", "300", 0.0f},
      {"under one step", 1, 150, 0.0, "1", "105", 1.0f / 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    total->setText("100");
    bool done = false;
    const double took = runToCompletion(
        handler->countScore(c.value, c.maxValue, bar, label, total, 5, 2, 100, 0, "", [&] { done = true; }), done);
    // One 0.02 s frame of slack, with a little over for rounding.
    EXPECT_NEAR(took, c.seconds, 0.021);
    EXPECT_EQ(textOf(label), c.label);
    EXPECT_EQ(textOf(total), c.total);
    EXPECT_FLOAT_EQ(bar->value(), c.bar);
    EXPECT_FALSE(handler->isCounting);
  }
}

// Nothing is written for a zero value, yet the completion must run, or the stages chained behind
// it would never start.
TEST_F(CountUpTest, AZeroValueChangesNothingAndStillChains) {
  total->setText("634");
  label->setText("--");
  bar->setValue(0.25f);
  bool done = false;
  runToCompletion(handler->countScore(0, 10, bar, label, total, 2, 2, 100, 0.1f, "", [&] { done = true; }), done);
  EXPECT_EQ(textOf(total), "634");
  EXPECT_EQ(textOf(label), "--");
  EXPECT_EQ(bar->value(), 0.25f);
}

TEST_F(CountUpTest, ATapCompletesTheStageAtOnceWithItsSuffix) {
  total->setText("not a number");
  bool done = false;
  handler->startRoutine(handler->countScore(80, 100, bar, label, total, 5, 2, 100, 0, "%", [&] { done = true; }));
  // 0.4 s into a stage of 1.6 s, so the tap falls in the middle of the count.
  run.run(20);
  EXPECT_TRUE(handler->isCounting);
  EXPECT_NE(textOf(label), "80 %");
  tapMouse();
  run.run(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(textOf(label), "80 %");
  EXPECT_EQ(textOf(total), "400") << "a total that is not a number counts from 0";
  EXPECT_FLOAT_EQ(bar->value(), 0.8f);
  EXPECT_FALSE(handler->tap);
}

}  // namespace
}  // namespace beatclimb
