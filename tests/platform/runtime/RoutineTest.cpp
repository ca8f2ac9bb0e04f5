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
