#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A circle of radius (world units before scaling) around offset. An uneven
// scale cannot make an ellipse; the larger of the two axes scales the radius.
class CircleCollider2D : public Collider {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius() const { return radius_; }
  void setRadius(float radius);

  bool describe(Vector2 scale, ColliderShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
