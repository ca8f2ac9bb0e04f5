#pragma once

#include <cstddef>

#include "platform/core/Routine.h"
#include "platform/core/RoutineOwner.h"
#include "platform/runtime/Component.h"

namespace platform {

class Collider;   // defined by the physics layer
class Collision;  // defined by the physics layer
class Engine;
class SceneManager;
class Time;
class World;

// Base of every game behaviour. Override the callbacks you need; the runtime
// calls them in the order written down in Engine.h:
//
//   awake            once, when the object is (or first becomes) active
//   onEnable         each time it becomes active and enabled
//   start            once, in the first frame it is active and enabled,
//                    before its first update or fixedUpdate
//   update           every frame while active and enabled
//   fixedUpdate      every fixed step (0.02 s) while active and enabled
//   onDisable        when disabled, deactivated or destroyed after onEnable
//   onDestroy        when destroyed, if awake ran
//   onApplicationFocus(bool)   when the window gains or loses focus
//   onCollision*/onTrigger*    called by the physics layer on contacts
//
// Routines started here belong to the behaviour: they end silently when it
// is destroyed or its object is deactivated (disabling the behaviour alone
// does not stop them). Starting one on an inactive object is refused.
//
// Behaviours are copied from templates with their copy constructor; give a
// behaviour Handle<T> fields, not raw pointers, for references to other
// objects so that copies point at the right ones.
class Behaviour : public Component, public RoutineOwner {
 public:
  Behaviour();
  ~Behaviour() override = default;

  // Returns 0 (and starts nothing) when the object is not active.
  RoutineId startRoutine(Routine routine);

  bool hasStarted() const { return started_; }

  // The engine this behaviour runs in (the object's world's engine).
  Engine& engine() const;
  World& world() const;
  const Time& time() const;
  SceneManager& scenes() const;

  // Contact callbacks, dispatched by the physics layer (also to disabled
  // behaviours of the touched object, so that they can enable themselves).
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

 protected:
  Behaviour(const Behaviour& other);

  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onApplicationFocus(bool /*focused*/) {}

 private:
  friend class Lifecycle;
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

  bool started_ = false;
  std::size_t listIndex_ = kNotListed;  // place in Lifecycle's behaviour list
};

}  // namespace platform
