#include "platform/runtime/Engine.h"

#include <chrono>

#include "platform/runtime/RealClock.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineDef def)
    : previous_(currentEngine),
      clock_(def.clock ? std::move(def.clock) : std::make_unique<RealClock>()),
      routines_(def.routines ? def.routines : &RoutineScheduler::main()),
      world_(std::make_unique<World>(*this, observers_)),
      scenes_(*world_) {
  currentEngine = this;
  // The scheduler may have run before (the main one outlives engines); its
  // waits must measure against this engine's clock, which starts at 0.
  routines_->setNow(0);
  scenes_.setLoadedCallback([this](Scene& scene) {
    for (Subsystem* s : observers_) s->sceneLoaded(scene);
  });
}

Engine::~Engine() {
  // Objects go first, with their callbacks, while the subsystems that serve
  // their components still exist.
  world_->destroyEverything();
  world_.reset();
  // Last added goes first: a subsystem may hold on to one added before it
  // (the UI to the renderer and the input), never the other way round.
  observers_.clear();
  while (!subsystems_.empty()) subsystems_.pop_back();
  currentEngine = previous_;
}

Engine* Engine::current() { return currentEngine; }

void Engine::step() {
  using Steady = std::chrono::steady_clock;
  const Steady::time_point begin = Steady::now();
  scenes_.setFrameRunning(true);
  time_.beginFrame(clock_->nextFrameNanos());
  // waitSeconds measures from the scheduler's clock: a wait begun in this
  // frame's callbacks must count from this frame's time, not the last one's.
  routines_->beginFrame(time_.frameTime());
  Lifecycle& lifecycle = world_->lifecycle();

  for (Subsystem* s : observers_) s->input(*this);

  lifecycle.runStart();
  lifecycle.runUpdate();

  fixedStepsLastFrame_ = fixedSteps_.advance(time_.frameNanos());
  for (int i = 0; i < fixedStepsLastFrame_; ++i) {
    time_.beginFixedStep();
    lifecycle.runFixedUpdate();
    for (Subsystem* s : observers_) s->fixedStep(*this);
    for (Subsystem* s : observers_) s->dispatchContacts(*this);
  }
  time_.endFixedSteps();

  routines_->resumeDue();

  world_->processDestroys();
  scenes_.applyPendingLoad();
  scenes_.setFrameRunning(false);

  const Steady::time_point worked = Steady::now();
  for (Subsystem* s : observers_) s->render(*this);
  const Steady::time_point drawn = Steady::now();
  timing_.workNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(worked - begin).count();
  timing_.renderNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(drawn - worked).count();
}

void Engine::setApplicationFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  world_->lifecycle().sendApplicationFocus(focused);
}

}  // namespace platform
