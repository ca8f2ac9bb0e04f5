/*
 * Answers questions about the other side of a contact by asking its collider at call time, so
 * nothing here outlives that collider.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"

namespace platform {

GameObject& Collision::gameObject() const { return other_->gameObject(); }

Transform& Collision::transform() const { return other_->transform(); }

const std::string& Collision::tag() const { return other_->gameObject().tag(); }

Rigidbody2D* Collision::rigidbody() const { return other_->attachedRigidbody(); }

}  // namespace platform
