#pragma once

#include <string>

#include "platform/runtime/Vector2.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody2D;
class Transform;

// What onCollisionEnter/Stay/Exit receive: the other side of the contact
// (collider, object, tag, transform, rigid body) and, while the shapes touch,
// where. Valid only during the callback.
class Collision {
 public:
  Collision(Collider& own, Collider& other, Vector2 point, Vector2 normal, bool touching)
      : own_(&own), other_(&other), point_(point), normal_(normal), touching_(touching) {}

  Collider& collider() const { return *other_; }  // the other collider
  Collider& ownCollider() const { return *own_; }
  GameObject& gameObject() const;                 // the other object
  Transform& transform() const;                   // the other object's transform
  const std::string& tag() const;                 // the other object's tag
  Rigidbody2D* rigidbody() const;                 // the other's, or nullptr

  // The middle of the contact points and the contact normal, pointing from
  // the other collider towards this one (up, for a box resting on a floor).
  // On exit there are no points: hasPoint() is false and both are zero.
  bool hasPoint() const { return touching_; }
  Vector2 point() const { return point_; }
  Vector2 normal() const { return normal_; }

 private:
  Collider* own_;
  Collider* other_;
  Vector2 point_;
  Vector2 normal_;
  bool touching_;
};

}  // namespace platform
