#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/Handle.h"

namespace platform {

class Behaviour;
class Component;
class GameObject;
class Subsystem;

// Sends the lifecycle callbacks and keeps the list of behaviours that get
// per-frame calls. Rules, for every component c of a live object o:
//
//  - awake: once, the first time o is active in the hierarchy (at once when c
//    is added to an active object; after the builder returns while a scene is
//    being built or a template copied). A component being destroyed never wakes.
//  - onEnable / onDisable: whenever "awake done, enabled, o active in the
//    hierarchy and not being destroyed" turns true / false. Subsystems hear
//    the same edges as componentEnabled / componentDisabled.
//  - start, update, fixedUpdate: see runStart/runUpdate/runFixedUpdate.
//  - on deactivation of o every behaviour's routines stop (after onDisable).
//
// Callbacks may change anything (activate, add, destroy, reparent): every
// walk works on a snapshot of handles and re-checks each component's state
// before calling it, so a change made by one callback is seen by the next.
class Lifecycle {
 public:
  explicit Lifecycle(const std::vector<Subsystem*>& observers) : observers_(&observers) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // From GameObject: a component was attached to a live object.
  void attached(Component& c);
  // Re-evaluates one component's awake / enabled state.
  void refresh(Component& c);
  // The object's active-in-hierarchy state flipped: refresh its subtree.
  void activationChanged(GameObject& o);

  // While a defer scope is open, first activations wait (in order) until the
  // outermost scope closes.
  class DeferScope {
   public:
    explicit DeferScope(Lifecycle& l) : l_(l) { ++l_.deferDepth_; }
    ~DeferScope() { l_.endDefer(); }
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;

   private:
    Lifecycle& l_;
  };

  // Destruction, in three passes over a set of components: onDisable for the
  // live ones, onDestroy for the awakened ones, then componentRemoved and
  // removal from the behaviour list. Returns how many were newly retired.
  std::size_t retire(const std::vector<Handle<Component>>& components);

  // start for every active, enabled, not yet started behaviour (also those
  // created by a start during this pass).
  void runStart();
  // update for started behaviours that existed when the pass began.
  void runUpdate();
  void runFixedUpdate();
  void sendApplicationFocus(bool focused);

  // Drops the holes that destroyed behaviours left in the list.
  void compact();
  std::size_t behaviourCount() const { return behaviours_.size(); }

 private:
  void endDefer();
  void setLive(Component& c, bool live);
  bool runsPerFrame(const Behaviour* b) const;

  const std::vector<Subsystem*>* observers_;
  std::vector<Behaviour*> behaviours_;  // creation order; nullptr where one was removed
  std::vector<Handle<Component>> deferred_;
  int deferDepth_ = 0;
  bool holes_ = false;
};

}  // namespace platform
