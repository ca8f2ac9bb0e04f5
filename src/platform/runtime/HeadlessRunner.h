#pragma once

#include <memory>

#include "platform/core/RoutineScheduler.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SimulatedClock.h"

namespace platform {

// An engine on a simulated clock with its own routine scheduler, for tests
// and headless runs: register or build a scene, load it, step frames.
//
//   platform::HeadlessRunner run(0.02);
//   run.registerScene(2, buildGameScene);
//   run.loadScene(2);
//   run.run(100);  // two seconds of game
//
// Its scheduler is its own, so waits of one run never mix with another's;
// hand run.routines() to RoutineOwners that are not behaviours.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(double frameSeconds = SimulatedClock::kDefaultFrameSeconds);

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  SimulatedClock& clock() { return *clock_; }
  RoutineScheduler& routines() { return routines_; }

  void registerScene(int index, SceneManager::Builder build);
  // Loads at once (not at the end of a frame).
  bool loadScene(int index);
  void run(int frames);
  // Frames until at least this many more seconds have passed.
  void runFor(double seconds);

 private:
  RoutineScheduler routines_;
  SimulatedClock* clock_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace platform
