/*
 * Turns state changes into callbacks. attached, activationChanged and endDefer all lead to
 * refresh, which compares the state a component should have with its live_ flag and lets setLive
 * send the difference. Behaviours also sit in behaviours_, which the per-frame passes walk by
 * index. retire leaves null holes there so that a pass in progress keeps its positions; compact
 * moves entries, so it must not run inside a pass.
 */
#include "platform/runtime/detail/Lifecycle.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Subsystem.h"

namespace platform {

namespace {

void collectSubtree(GameObject& o, std::vector<Handle<Component>>& out) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) out.emplace_back(o.componentAt(i));
  for (std::size_t i = 0; i < o.childCount(); ++i) collectSubtree(o.child(i), out);
}

}  // namespace

void Lifecycle::attached(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->listIndex_ = behaviours_.size();
    behaviours_.push_back(b);
  }
  for (Subsystem* s : *observers_) s->componentAdded(c);
  refresh(c);
}

void Lifecycle::setLive(Component& c, bool live) {
  // The flag goes first: a callback that flips the state again (an onEnable
  // that disables its own component) then gets the matching opposite call.
  c.live_ = live;
  if (live) {
    c.onEnable();
    for (Subsystem* s : *observers_) s->componentEnabled(c);
  } else {
    c.onDisable();
    for (Subsystem* s : *observers_) s->componentDisabled(c);
  }
}

void Lifecycle::refresh(Component& c) {
  if (!c.owner_ || c.retired_) return;
  GameObject& o = *c.owner_;
  const bool active = o.activeInHierarchy() && !c.isDestroying();
  if (active && !c.awoken_) {
    if (deferDepth_ > 0) {
      if (!c.queuedForAwake_) {
        // Several refreshes of one component within a scope queue it only once.
        c.queuedForAwake_ = true;
        deferred_.emplace_back(c);
      }
      return;
    }
    // Set before the call, so a refresh from inside awake does not wake the component again.
    c.awoken_ = true;
    c.awake();
  }
  // Everything is read afresh, because awake may have disabled the component, deactivated its
  // object or started its destruction.
  const bool want = c.awoken_ && c.enabled_ && o.activeInHierarchy() && !c.isDestroying();
  if (want != c.live_) setLive(c, want);
}

void Lifecycle::activationChanged(GameObject& o) {
  std::vector<Handle<Component>> components;
  collectSubtree(o, components);
  for (const Handle<Component>& h : components) {
    Component* c = h.get();
    if (!c) continue;
    refresh(*c);
    // The object is asked again, since a callback during refresh may have reactivated it.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->gameObject().activeInHierarchy()) b->stopAllRoutines();
  }
}

void Lifecycle::endDefer() {
  if (--deferDepth_ > 0) return;
  // Index loop: awakes may create objects, which queue behind (and are not
  // deferred any more, so they wake at once inside those callbacks).
  std::vector<Handle<Component>> pending = std::move(deferred_);
  deferred_.clear();
  for (const Handle<Component>& h : pending) {
    if (Component* c = h.get()) {
      // Cleared first, so a component whose object is still inactive can queue again in a later
      // scope.
      c->queuedForAwake_ = false;
      refresh(*c);
    }
  }
}

std::size_t Lifecycle::retire(const std::vector<Handle<Component>>& components) {
  std::vector<Component*> fresh;
  for (const Handle<Component>& h : components)
    if (Component* c = h.get(); c && !c->retired_) {
      // The whole set is marked before the first callback: refresh then ignores these components,
      // and a duplicate handle or a nested retire does not count them twice.
      c->retired_ = true;
      fresh.push_back(c);
    }
  // Components are only deleted after this returns, so the pointers stay good.
  for (Component* c : fresh)
    if (c->live_) setLive(*c, false);
  for (Component* c : fresh) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->stopAllRoutines();
    if (c->awoken_) c->onDestroy();
  }
  for (Component* c : fresh) {
    for (Subsystem* s : *observers_) s->componentRemoved(*c);
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->listIndex_ != Behaviour::kNotListed) {
      behaviours_[b->listIndex_] = nullptr;
      b->listIndex_ = Behaviour::kNotListed;
      holes_ = true;
    }
  }
  return fresh.size();
}

bool Lifecycle::runsPerFrame(const Behaviour* b) const {
  return b && b->live_ && b->started_ && !b->isDestroying();
}

void Lifecycle::runStart() {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->started_ || !b->live_ || b->isDestroying()) continue;
    b->started_ = true;
    b->start();
  }
}

void Lifecycle::runUpdate() {
  // Indexing survives a push_back that reallocates the list, and count stays in range because
  // removal leaves holes instead of shrinking it.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours_[i]; runsPerFrame(b)) b->update();
}

void Lifecycle::runFixedUpdate() {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours_[i]; runsPerFrame(b)) b->fixedUpdate();
}

// Does not ask for started_, unlike runsPerFrame, so a behaviour can hear of focus before its
// start has run.
void Lifecycle::sendApplicationFocus(bool focused) {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->live_ && !b->isDestroying()) b->onApplicationFocus(focused);
}

void Lifecycle::compact() {
  if (!holes_) return;
  std::size_t out = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    b->listIndex_ = out;
    // Writing while reading works because out never passes the read position: [A, null, B] becomes
    // [A, B], and B's listIndex_ goes from 2 to 1.
    behaviours_[out++] = b;
  }
  behaviours_.resize(out);
  holes_ = false;
}

}  // namespace platform
