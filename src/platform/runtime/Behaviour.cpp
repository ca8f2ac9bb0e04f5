#include "platform/runtime/Behaviour.h"

#include <cassert>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

// Behaviours are constructed before they are attached, so they cannot ask
// their object for its engine; the engine running on this thread is the one
// that will own them (the game has one engine at a time).
RoutineScheduler& currentScheduler() {
  Engine* engine = Engine::current();
  return engine ? engine->routines() : RoutineScheduler::main();
}

}  // namespace

Behaviour::Behaviour() : RoutineOwner(currentScheduler()) {}

Behaviour::Behaviour(const Behaviour& other) : Component(other), RoutineOwner(other.scheduler()) {}

RoutineId Behaviour::startRoutine(Routine routine) {
  if (!isAttached() || !gameObject().activeInHierarchy()) return 0;
  return RoutineOwner::startRoutine(std::move(routine));
}

World& Behaviour::world() const {
  World* w = gameObject().world();
  assert(w && "Behaviour: a template's behaviour has no world");
  return *w;
}

Engine& Behaviour::engine() const { return world().engine(); }

const Time& Behaviour::time() const { return engine().time(); }

SceneManager& Behaviour::scenes() const { return engine().scenes(); }

}  // namespace platform
