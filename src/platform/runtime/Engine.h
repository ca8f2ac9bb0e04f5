#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FixedStepAccumulator.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace platform {

// Real time the last step took (steady clock), split where the frame order
// splits: everything up to the end of frame, then the render hook.
struct FrameTiming {
  std::int64_t workNanos = 0;
  std::int64_t renderNanos = 0;
};

struct EngineDef {
  std::unique_ptr<Clock> clock;          // nullptr: a RealClock
  RoutineScheduler* routines = nullptr;  // nullptr: RoutineScheduler::main(); not owned
};

// The runtime: owns the world, the scenes, the time and the subsystems, and
// runs the frame loop. One frame (step) is, in this order and nowhere else:
//
//   1. input              Subsystem::input
//   2. frame callbacks    start of every behaviour that has not started yet
//                         (also those created by a start in this pass), then
//                         update of every started behaviour (behaviours
//                         created during update start next frame)
//   3. fixed steps        0 to 5 steps of 0.02 s (FixedStepAccumulator); each:
//                         fixedUpdate of started behaviours, then
//                         Subsystem::fixedStep (physics), then
//                         Subsystem::dispatchContacts (contact callbacks:
//                         exits, stays oldest first, then enters)
//   4. routines           the RoutineScheduler step, at this frame's time
//   5. end of frame       deferred destroys (components, then objects), then
//                         a requested scene load
//   6. render             Subsystem::render
//
// lastFrameTiming() has the real time of 1 to 5 and of 6, apart.
// awake, onEnable and onDisable run at the moment the change that causes them
// happens (see Lifecycle); onDestroy in step 5. Within a phase behaviours run
// in creation order.
//
// One engine runs at a time on the main thread; Engine::current() is how
// static game code (finding "MusicPlayer" from a static field, for one)
// reaches it.
class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  World& world() { return *world_; }
  SceneManager& scenes() { return scenes_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() const { return *routines_; }
  Clock& clock() { return *clock_; }

  // The engine owns the subsystem; hooks run in the order of adding, and
  // subsystems are destroyed in the reverse order.
  template <class T, class... Args>
  T& addSubsystem(Args&&... args) {
    auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *subsystem;
    observers_.push_back(subsystem.get());
    subsystems_.push_back(std::move(subsystem));
    return result;
  }

  // The first subsystem of type T (or derived from it), or nullptr.
  template <class T>
  T* subsystem() const {
    for (const auto& s : subsystems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Runs one frame.
  void step();
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
  const FrameTiming& lastFrameTiming() const { return timing_; }

  // The host (window layer) reports focus changes; behaviours get
  // onApplicationFocus at once, only when the state changes.
  void setApplicationFocus(bool focused);
  bool hasFocus() const { return focused_; }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  Engine* previous_;
  std::unique_ptr<Clock> clock_;
  RoutineScheduler* routines_;
  Time time_;
  FixedStepAccumulator fixedSteps_{Time::kFixedStepNanos};
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> observers_;
  std::unique_ptr<World> world_;
  SceneManager scenes_;
  int fixedStepsLastFrame_ = 0;
  FrameTiming timing_;
  bool focused_ = true;
  bool quitRequested_ = false;
};

}  // namespace platform
