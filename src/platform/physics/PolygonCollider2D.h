#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// A convex outline of 3 to 8 points (object frame, before scaling, any
// winding), shifted by offset: the character shapes. A concave outline is
// replaced by its convex hull; fewer than three distinct points, more than
// eight, or no area give no shape (logged once per change).
class PolygonCollider2D : public Collider {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  PolygonCollider2D(const PolygonCollider2D&) = default;

  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);

  bool describe(Vector2 scale, ColliderShape& out) const override;

 private:
  // A unit square until the scene sets the outline.
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
