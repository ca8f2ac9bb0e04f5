#pragma once

#include <cassert>
#include <type_traits>

#include "platform/runtime/HandleTable.h"
#include "platform/runtime/detail/CloneRemap.h"

namespace platform {

class Component;
class GameObject;

// A reference to a world object or component that can die: get() returns the
// target while it lives and nullptr once it has been destroyed (at the end of
// the frame in which destroy was requested). Keep these, never raw pointers,
// in fields that outlive a frame.
//
// Copying a handle inside a template copy (instantiate) points the copy at the
// matching copied object or component; see CloneRemap.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? target->handleId() : HandleId{}) {}
  Handle(T& target) : id_(target.handleId()) {}
  Handle(const Handle& other) : id_(CloneRemap::apply(other.id_)) {}
  // Moves only relocate a handle (vector growth), they never remap.
  Handle(Handle&& other) noexcept = default;
  Handle& operator=(Handle&& other) noexcept = default;
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Handle(const Handle<U>& other) : id_(CloneRemap::apply(other.id())) {}
  Handle& operator=(const Handle& other) = default;

  T* get() const {
    void* target = HandleTable::resolve(id_);
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(static_cast<Component*>(target));
    } else {
      return static_cast<T*>(target);
    }
  }
  T* operator->() const {
    T* target = get();
    assert(target && "Handle: target destroyed");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset() { id_ = {}; }
  HandleId id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  HandleId id_;
};

using ObjectRef = Handle<GameObject>;

}  // namespace platform
