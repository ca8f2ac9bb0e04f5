/*
 * Holds the settings shared by all collider kinds and passes each change to the physics body, if
 * the collider has one. Setters store first and notify second, so the body reads the new value
 * when it looks back at the collider.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsBody.h"
#include "platform/runtime/GameObject.h"

namespace platform {

// The body, fixture, filter layer and built scale keep their defaults: a copy starts without a
// body.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
  // Normally detached when removed from its object; this covers a physics
  // world that went first.
  if (body_) body_->detach(*this);
}

void Collider::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setOffset(Vector2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  friction_ = friction;
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  shapeChanged();
}

const std::string& Collider::tag() const { return gameObject().tag(); }

Rigidbody2D* Collider::attachedRigidbody() const { return isAttached() ? gameObject().getComponent<Rigidbody2D>() : nullptr; }

// Without a body, a change is only stored.
void Collider::shapeChanged() {
  if (body_) body_->colliderChanged(*this);
}

}  // namespace platform
