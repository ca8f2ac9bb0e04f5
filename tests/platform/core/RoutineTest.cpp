/*
 * Checks coroutines that a scheduler advances frame by frame: waiting, stopping, ownership and
 * exceptions. start() runs a routine up to its first co_await at once, and the next step() still
 * counts as the starting frame, so a routine resumes at the second step() at the earliest. The
 * routines record their progress in a Trace or a local variable, which tells the tests in which
 * step each part ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/RoutineOwner.h"
#include "platform/core/RoutineScheduler.h"

using namespace platform;

namespace {

struct Trace {
  std::vector<std::string> lines;
};

// Writes one line per frame and "end" one frame after the last: for n = 2 that is f0 at the start,
// then f1, then end.
Routine frames(Trace& t, int n) {
  for (int i = 0; i < n; ++i) {
    std::string line = "f";  // not "f" + ...: g++ 12 -O2 sees a false overlap there (-Wrestrict)
    line += std::to_string(i);
    t.lines.push_back(std::move(line));
    co_await nextFrame();
  }
  t.lines.push_back("end");
}

// Its destructor runs when the coroutine's frame is destroyed. guarded() loops forever, so
// "destroyed" can only come from a routine ended from outside.
struct Guard {
  Trace* t;
  ~Guard() { t->lines.push_back("destroyed"); }
};

Routine guarded(Trace& t) {
  Guard g{&t};
  for (;;) co_await nextFrame();
}

}  // namespace

TEST(Routine, RunsFirstPartAtStartThenOnePartPerFrame) {
  RoutineScheduler s;
  Trace t;
  const RoutineId id = s.start(frames(t, 2));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"f0"}));
  EXPECT_TRUE(s.isRunning(id));
  // Started during frame 0: frame 0's own step leaves it alone.
  s.step(0.0);
  EXPECT_EQ(t.lines.back(), "f0");
  s.step(0.0);
  EXPECT_EQ(t.lines.back(), "f1");
  s.step(0.0);
  EXPECT_EQ(t.lines.back(), "end");
  EXPECT_FALSE(s.isRunning(id));
  EXPECT_EQ(s.running(), 0u);
}

TEST(Routine, RoutineStartedInsideAStepWaitsForTheNextFrame) {
  RoutineScheduler s;
  Trace t;
  // The captures live in the lambda object, not in the coroutine frame, so the lambda is kept in a
  // variable that outlives the routine's last resumption.
  auto spawner = [&]() -> Routine {
    co_await nextFrame();
    s.start(frames(t, 1));
  };
  s.start(spawner());
  s.step(0.0);
  s.step(0.0);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"f0"}));
  s.step(0.0);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"f0", "end"}));
}

TEST(Routine, WaitSecondsFollowsTheSchedulerClock) {
  RoutineScheduler s;
  int stage = 0;
  auto r = [&]() -> Routine {
    co_await waitSeconds(0.5f);
    stage = 1;
  };
  // The clock is set before start() so that the half second counts from 10.0 and ends at 10.5.
  s.setNow(10.0);
  s.start(r());
  s.step(10.2);
  EXPECT_EQ(stage, 0);
  s.step(10.49);
  EXPECT_EQ(stage, 0);
  s.step(10.5);
  EXPECT_EQ(stage, 1);
}

TEST(Routine, WaitSecondsZeroStillWaitsOneFrame) {
  RoutineScheduler s;
  bool done = false;
  auto r = [&]() -> Routine {
    co_await waitSeconds(0);
    done = true;
  };
  s.start(r());
  s.step(0);
  EXPECT_FALSE(done);
  s.step(0);
  EXPECT_TRUE(done);
}

TEST(Routine, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
  RoutineScheduler s;
  bool ready = false, done = false;
  auto r = [&]() -> Routine {
    co_await waitUntil([&] { return ready; });
    done = true;
  };
  s.start(r());
  s.step(0);
  s.step(0);
  EXPECT_FALSE(done);
  ready = true;
  s.step(0);
  EXPECT_TRUE(done);
}

TEST(Routine, StopByHandleAndOwnerDestructionEndSilently) {
  RoutineScheduler s;
  Trace t;
  const RoutineId id = s.start(guarded(t));
  s.step(0);
  s.stop(id);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"destroyed"}));
  EXPECT_FALSE(s.isRunning(id));

  Trace t2;
  {
    RoutineOwner owner(s);
    owner.startRoutine(guarded(t2));
    owner.startRoutine(frames(t2, 5));
    s.step(0);
    s.step(0);
  }
  EXPECT_EQ(t2.lines, (std::vector<std::string>{"f0", "f1", "destroyed"}));
  EXPECT_EQ(s.running(), 0u);
}

TEST(Routine, ARoutineMayStopItself) {
  RoutineScheduler s;
  RoutineId id = 0;
  int after = 0;
  auto r = [&]() -> Routine {
    co_await nextFrame();
    // The co_await above puts this line off to a later step, when start() has returned and id is
    // set; without it id would still be 0.
    s.stop(id);
    co_await nextFrame();
    ++after;
  };
  id = s.start(r());
  s.step(0);
  s.step(0);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(s.isRunning(id));
}

TEST(Routine, UncaughtExceptionEndsOnlyThatRoutine) {
  RoutineScheduler s;
  Trace t;
  auto bad = []() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("boom");
  };
  s.start(bad());
  s.start(frames(t, 1));
  s.step(0);
  s.step(0);
  EXPECT_EQ(t.lines.back(), "end");
  EXPECT_EQ(s.running(), 0u);
}
