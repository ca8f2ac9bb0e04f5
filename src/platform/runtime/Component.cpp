/*
 * Connects a component to its owning object and, through it, to the world: a change is stored or
 * checked here and then passed on to the world, if the owner has one.
 */
#include "platform/runtime/Component.h"

#include <cassert>
#include <typeinfo>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/runtime/detail/Lifecycle.h"

namespace platform {

Component::~Component() { HandleTable::release(id_); }

GameObject& Component::gameObject() const {
  assert(owner_ && "Component: not attached to an object");
  return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Unattached components and those on templates just keep the flag, as they have no lifecycle to
  // tell.
  if (owner_ && owner_->world()) owner_->world()->lifecycle().refresh(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !isDestroying();
}

void Component::destroy() {
  if (!owner_ || !owner_->world()) return;
  owner_->world()->destroy(*this);
}

bool Component::isDestroying() const { return destroyRequested_ || (owner_ && owner_->isDestroying()); }

std::unique_ptr<Component> Component::clone() const {
  // addComponent sets cloneFn_ for copy-constructible types, and Component's copy constructor
  // carries it over, so a copy can itself be cloned.
  if (cloneFn_) return cloneFn_(*this);
  Log::error(std::string("runtime: component cannot be copied (not copy-constructible, no clone()): ") +
             typeid(*this).name());
  return nullptr;
}

}  // namespace platform
