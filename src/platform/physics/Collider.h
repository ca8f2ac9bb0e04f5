#pragma once

#include <string>

#include "platform/physics/ColliderShape.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

class b2Fixture;

namespace platform {

class PhysicsBody;
class Rigidbody2D;

// Base of the 2D colliders. A collider gives its object a shape in the
// physics world: it moves with the object's Rigidbody2D when there is one,
// and is a static obstacle otherwise (moving such an object by its transform
// teleports it). The shape follows the object's world scale.
//
// The object's layer (0 to 31) is the collision category: two colliders meet
// only if Physics2D's layer matrix lets their layers meet. A trigger meets
// others without a physical response and reports onTriggerEnter/Exit instead
// of onCollisionEnter/Stay/Exit.
//
// Contacts are reported as a Box2D-based runtime has them: a collision needs a
// dynamic body on one side; a trigger needs a rigid body (dynamic or
// kinematic) on one side, so two colliders without rigid bodies never report.
// Disabling a collider ends its contacts (both sides get the exit).
//
// Materials: where two colliders touch, the friction is the geometric mean
// of theirs, sqrt(a * b), so either side at 0 makes the contact frictionless
// (a character with friction 0 slides up a wall without losing speed), and
// the bounciness is the larger of the two, applied only to approach speeds
// above 1 unit per second. A change counts at once, also for contacts that
// go on.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The object's tag (what contact handlers compare).
  const std::string& tag() const;
  // The rigid body on the same object, or nullptr.
  Rigidbody2D* attachedRigidbody() const;

  // The outline at this world scale, in the object's frame; false when the
  // configuration gives no usable shape.
  virtual bool describe(Vector2 scale, ColliderShape& out) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  // Subclasses call this when their outline changed.
  void shapeChanged();

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld2D;

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;  // the usual 2D default: a box slides on a slope steeper than about 22 degrees
  float bounciness_ = 0;

  // Physics-world state; never copied.
  PhysicsBody* body_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  int filterLayer_ = -1;     // layer the fixture was filtered with
  Vector2 builtScale_{0, 0};  // world scale the fixture was built for
};

}  // namespace platform
