#pragma once

namespace platform {

class Component;
class Engine;
class Scene;

// A part of the platform that the frame loop drives: physics, rendering,
// audio output, input. The engine owns its subsystems and calls the hooks at
// fixed places of the frame (see Engine::step); within one place, subsystems
// run in the order they were added. Every hook is optional.
//
// Component notifications let a subsystem keep its own list of the
// components it serves (physics: rigid bodies and colliders; renderer:
// sprites), filtering by type with dynamic_cast:
//   componentAdded    the component was attached to a live object (before its
//                     awake; templates never notify)
//   componentEnabled  it became enabled on an active object (same edge as a
//                     behaviour's onEnable); componentDisabled is the reverse
//   componentRemoved  it is about to be deleted (after its onDestroy)
class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual void input(Engine&) {}             // first in the frame: read devices, set request flags
  virtual void fixedStep(Engine&) {}         // each fixed step, after the behaviours' fixedUpdate
  virtual void dispatchContacts(Engine&) {}  // each fixed step, after every fixedStep hook
  virtual void render(Engine&) {}            // last in the frame, after destroys and scene loads

  virtual void componentAdded(Component&) {}
  virtual void componentEnabled(Component&) {}
  virtual void componentDisabled(Component&) {}
  virtual void componentRemoved(Component&) {}

  // A scene was built and its objects woken.
  virtual void sceneLoaded(Scene&) {}
};

}  // namespace platform
