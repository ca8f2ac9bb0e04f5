/*
 * Keeps a body's settings in plain fields and passes each change on to the Box2D body while one is
 * attached. Without a body the setters only store, and PhysicsBody::attach applies the stored
 * values later. Velocities differ: once a body exists Box2D owns them, so the getters read from
 * there and the fields may be out of date until detach copies the current values back.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cassert>
#include <numbers>

#include <box2d/b2_body.h>

#include "platform/physics/detail/PhysicsBody.h"
#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// Velocities come from other's getters, not its fields, which go stale while it has a body. body_
// and live_ are left out and keep their defaults, so the copy starts detached.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      simulated_(other.simulated_),
      mass_(other.mass_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// Detaching clears PhysicsBody's pointer to this component, which would otherwise dangle.
Rigidbody2D::~Rigidbody2D() {
  if (body_) body_->detach(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  if (body_) body_->applyType();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->box2d().SetGravityScale(scale);
  body_->box2d().SetAwake(true);  // a sleeping body would not notice
}

void Rigidbody2D::setDrag(float drag) {
  drag_ = drag;
  if (body_) body_->box2d().SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->box2d().SetAngularDamping(drag);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (body_) body_->applyConstraints();
}

void Rigidbody2D::setSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_) body_->applyEnabled();
}

void Rigidbody2D::setMass(float mass) {
  assert(mass > 0 && "Rigidbody2D: mass must be positive");
  // Written as a negation so that NaN is refused too where asserts are compiled out; the old mass
  // then stays.
  if (!(mass > 0)) return;
  mass_ = mass;
  if (body_) body_->applyMass();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->box2d().GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (!body_) return;
  body_->box2d().SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
  if (!body_) return angularVelocity_;
  // Box2D works in radians: pi per second there reads as 180 here.
  return body_->box2d().GetAngularVelocity() / kRadiansPerDegree;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->box2d().SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

// Without a body the force is dropped, not stored for later; true wakes a sleeping body.
void Rigidbody2D::addForce(Vector2 force) {
  if (body_) body_->box2d().ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addTorque(float torque) {
  if (body_) body_->box2d().ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
  if (body_) {
    const b2Vec2 p = body_->box2d().GetPosition();
    return {p.x, p.y};
  }
  return isAttached() ? transform().position().xy() : Vector2{};
}

bool Rigidbody2D::isInSimulation() const { return body_ && body_->box2d().IsEnabled(); }

}  // namespace platform
