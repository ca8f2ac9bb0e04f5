#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// An axis-aligned box in the object's frame (it turns with the object):
// size in world units before scaling, centred on offset. Scaled by the
// object's world scale, so a wall scaled (1, 30) is a 1 x 30 box.
class BoxCollider2D : public Collider {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size) : size_(size) {}
  BoxCollider2D(const BoxCollider2D&) = default;

  Vector2 size() const { return size_; }
  void setSize(Vector2 size);

  bool describe(Vector2 scale, ColliderShape& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace platform
