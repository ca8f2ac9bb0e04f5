#pragma once

#include <cstdint>

#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace platform {

class GameObject;

// The pose of a world object: position, rotation about the view axis (z,
// degrees, counter-clockwise) and scale, each local (relative to the parent)
// and world (composed through every parent). Every object has exactly one,
// owned by the object; the hierarchy itself lives on GameObject.
//
// World pose composes as translate * rotate * scale at each level, so a child
// at local (1, 0) of a parent scaled (2, 2) and turned 90 degrees sits two
// units above the parent. Like most 2D engines we keep the world scale as the
// per-axis product (no skew): a rotated parent with uneven scale is
// approximated, which the game never does.
//
// Angles are stored as written (no wrapping into [0, 360)), so code that reads
// back a rotation gets exactly the value it set.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }  // degrees
  void setLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);

  Vector3 position() const;
  void setPosition(Vector3 p);
  float rotation() const;  // degrees
  void setRotation(float degrees);
  Vector3 lossyScale() const;

  // Local point of this object to world, and back.
  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;

  // Changes whenever this pose or a parent's changes (also on reparenting):
  // lets physics tell a pose written by game code from its own last write.
  std::uint64_t revision() const;

  // Copies the local pose (used when an object is copied from a template).
  void copyLocalFrom(const Transform& other);
  // Marks a change made from outside the setters (reparenting).
  void touch() { ++revision_; }

 private:
  const Transform* parentTransform() const;

  GameObject* owner_;
  Vector3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  std::uint64_t revision_ = 0;
};

}  // namespace platform
