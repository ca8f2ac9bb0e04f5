#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

using platform::GameObject;
using platform::HeadlessRunner;
using platform::Routine;
using Lines = std::vector<std::string>;

namespace {

// Starts the routine it is given from its next update, like game code does;
// the routine notes its frame at every resumption, its end, and "gone" when
// its frame is destroyed (so a silent end shows).
class Runner : public platform::Behaviour {
 public:
  explicit Runner(Lines& lines) : lines_(&lines) {}

  std::function<Routine(Runner&)> next;
  platform::RoutineId started = 0;

  Routine everyFrame() {
    Gone g{lines_};
    for (;;) {
      lines_->push_back("frame " + std::to_string(time().frameCount()));
      co_await platform::nextFrame();
    }
  }
  Routine afterSeconds(float s) {
    Gone g{lines_};
    co_await platform::waitSeconds(s);
    lines_->push_back("waited until " + std::to_string(time().frameTime()));
  }

 protected:
  void update() override {
    if (auto make = std::exchange(next, nullptr)) started = startRoutine(make(*this));
  }

 private:
  struct Gone {
    Lines* lines;
    ~Gone() { lines->push_back("gone"); }
  };
  Lines* lines_;
};

struct Fixture {
  Lines lines;
  HeadlessRunner run{0.25};  // binary-exact frames: waits land on exact times
  GameObject& o = run.world().createObject("Owner");
  Runner& r = o.addComponent<Runner>(lines);
};

Routine everyFrame(Runner& r) { return r.everyFrame(); }

}  // namespace

TEST(RuntimeRoutine, ResumesOncePerFrame) {
  Fixture f;
  f.r.next = everyFrame;
  f.run.run(4);
  EXPECT_EQ(f.lines, (Lines{"frame 1", "frame 2", "frame 3", "frame 4"}));
}

TEST(RuntimeRoutine, WaitSecondsFollowsTheSimulatedClock) {
  Fixture f;
  f.r.next = [](Runner& r) { return r.afterSeconds(1.0f); };
  f.run.run(4);  // started at 0.25 s
  EXPECT_TRUE(f.lines.empty());
  f.run.run(1);
  EXPECT_EQ(f.lines, (Lines{"waited until 1.250000", "gone"}));
}

TEST(RuntimeRoutine, StopByHandleEndsItSilently) {
  Fixture f;
  f.r.next = everyFrame;
  f.run.run(2);
  f.r.stopRoutine(f.r.started);
  f.run.run(2);
  EXPECT_EQ(f.lines, (Lines{"frame 1", "frame 2", "gone"}));
}

TEST(RuntimeRoutine, EndsWhenTheOwnerIsDestroyed) {
  Fixture f;
  f.r.next = everyFrame;
  f.run.run(1);
  f.o.destroy();
  f.run.run(2);
  // Routines run before the end-of-frame destroys, so it resumes once more.
  EXPECT_EQ(f.lines, (Lines{"frame 1", "frame 2", "gone"}));
  EXPECT_EQ(f.run.routines().running(), 0u);
}

TEST(RuntimeRoutine, EndsWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  Fixture f;
  f.r.next = everyFrame;
  f.run.run(1);
  f.r.setEnabled(false);
  f.run.run(1);
  EXPECT_EQ(f.lines, (Lines{"frame 1", "frame 2"}));
  f.o.setActive(false);
  EXPECT_EQ(f.lines.back(), "gone");
  f.run.run(1);
  EXPECT_EQ(f.lines.size(), 3u);
}

TEST(RuntimeRoutine, CannotStartOnAnInactiveObject) {
  Fixture f;
  f.o.setActive(false);
  EXPECT_EQ(f.r.startRoutine(f.r.everyFrame()), 0u);
  EXPECT_EQ(f.run.routines().running(), 0u);
}

namespace {

class StartsInAwake : public Runner {
 public:
  using Runner::Runner;

 protected:
  void awake() override { startRoutine(everyFrame()); }
};

class LoadsSceneInUpdate : public platform::Behaviour {
 protected:
  void update() override {
    if (time().frameCount() == 1) scenes().loadScene(1);
  }
};

}  // namespace

TEST(RuntimeRoutine, StartedWhileASceneLoadsAtTheEndOfAFrameResumesInTheNextFrame) {
  Lines lines;
  HeadlessRunner run(0.25);
  run.registerScene(0, [](platform::Scene& s) { s.createObject("Loader").addComponent<LoadsSceneInUpdate>(); });
  run.registerScene(1, [&lines](platform::Scene& s) { s.createObject("Owner").addComponent<StartsInAwake>(lines); });
  run.loadScene(0);
  run.run(3);
  // Built at the end of frame 1: first part there, the next ones in frames 2 and 3.
  EXPECT_EQ(lines, (Lines{"frame 1", "frame 2", "frame 3"}));
}

namespace {

// Runs a chain of timed waits from the runner's first update and notes the
// frame and time of every resumption.
class WaitChain : public platform::Behaviour {
 public:
  struct Mark {
    std::uint64_t frame;
    double time;
  };
  explicit WaitChain(std::vector<float> waits) : waits_(std::move(waits)) {}

  std::vector<Mark> marks;  // marks[0]: the start

 protected:
  void start() override { startRoutine(chain()); }

 private:
  Routine chain() {
    note();
    for (float s : waits_) {
      co_await platform::waitSeconds(s);
      note();
    }
  }
  void note() { marks.push_back({time().frameCount(), time().frameTime()}); }
  std::vector<float> waits_;
};

std::vector<float> repeated(int n, float seconds) { return std::vector<float>(static_cast<std::size_t>(n), seconds); }

}  // namespace

TEST(RuntimeRoutine, ChainedWaitsAddUpToTheTimeAskedAtSixtyFramesASecond) {
  constexpr double kFrame = 1.0 / 60.0;
  HeadlessRunner run;  // 60 frames a second
  // A revive countdown: 250 waits of 0.02 s, each shorter than two frames.
  auto& countdown = run.world().createObject("Countdown").addComponent<WaitChain>(repeated(250, 0.02f));
  // A pad's light-up: 24 waits of 0.001 s, then 1 s, then 12 of 0.1 s.
  std::vector<float> lightUp = repeated(24, 0.001f);
  lightUp.push_back(1.0f);
  for (float s : repeated(12, 0.1f)) lightUp.push_back(s);
  auto& pad = run.world().createObject("Pad").addComponent<WaitChain>(lightUp);
  run.runFor(8);

  ASSERT_EQ(countdown.marks.size(), 251u);
  const double took = countdown.marks.back().time - countdown.marks.front().time;
  EXPECT_GE(took, 5.0 - 1e-6);
  EXPECT_LT(took, 5.0 + kFrame) << "rounding each wait up to whole frames would take 8.3 s";

  ASSERT_EQ(pad.marks.size(), 38u);
  std::uint64_t previous = pad.marks[0].frame;
  for (std::size_t i = 1; i <= 24; ++i) {
    EXPECT_EQ(pad.marks[i].frame, previous + 1) << "one frame per short wait, never two in a frame";
    previous = pad.marks[i].frame;
  }
  const double second = pad.marks[25].time - pad.marks[24].time;
  EXPECT_GT(second, 1.0 - kFrame) << "the short waits' lateness is not taken out of the next wait";
  EXPECT_LT(second, 1.0 + kFrame);
  const double tenths = pad.marks[37].time - pad.marks[25].time;
  EXPECT_GE(tenths, 1.2 - kFrame);
  EXPECT_LT(tenths, 1.2 + kFrame);
}
