#pragma once

#include <memory>

#include "platform/runtime/HandleTable.h"

namespace platform {

class GameObject;
class Transform;
class World;

// Anything attached to a world object: behaviours, and the physics and
// rendering pieces that other subsystems define (rigid bodies, colliders,
// sprites). The object owns its components; everyone else holds
// Handle<T>s. Components are made with GameObject::addComponent<T>() and
// removed with destroy(), which takes effect at the end of the frame.
//
// Copying from a template: addComponent<T> records how to copy a T (its copy
// constructor), so a copyable component needs nothing more. A component that
// cannot be copy-constructed overrides clone(). Handle fields that point into
// the template are redirected to the copies automatically; raw pointers are not.
//
// awake/onEnable/onDisable/onDestroy are the lifecycle hooks every component
// gets (Behaviour adds the per-frame ones); the order is written down in
// Lifecycle.h and Engine.h.
class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const;
  Transform& transform() const;
  bool isAttached() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  // Disabling stops a behaviour's per-frame calls and fires onDisable (if it
  // was running); enabling fires onEnable. Routines keep running.
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Removes the component at the end of the frame. From now on it gets no
  // callbacks and queries no longer find it; handles read as absent once it
  // is gone.
  void destroy();
  bool isDestroying() const;

  HandleId handleId() const { return id_; }

  // A fresh, unattached copy for instantiate(); nullptr when the type cannot be copied.
  virtual std::unique_ptr<Component> clone() const;

 protected:
  Component() = default;
  // Copies configuration only; the copy starts unattached and unawakened.
  Component(const Component& other) : enabled_(other.enabled_), cloneFn_(other.cloneFn_) {}

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class World;
  friend class TreeCloner;

  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  template <class T>
  static std::unique_ptr<Component> copyAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
  }

  GameObject* owner_ = nullptr;
  HandleId id_;
  bool enabled_ = true;
  CloneFn cloneFn_ = nullptr;
  // Lifecycle state, kept by Lifecycle.
  bool awoken_ = false;
  bool live_ = false;  // onEnable fired without a matching onDisable
  bool queuedForAwake_ = false;
  bool retired_ = false;  // onDisable/onDestroy already sent during destruction
  bool destroyRequested_ = false;
};

}  // namespace platform
