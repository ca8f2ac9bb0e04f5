/*
 * Keeps a polygon's points and writes them, scaled, into a ColliderShape, returning false with out
 * untouched when their number does not fit.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cstddef>

namespace platform {

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  shapeChanged();
}

bool PolygonCollider2D::describe(Vector2 scale, ColliderShape& out) const {
  if (points_.size() < 3 || points_.size() > static_cast<std::size_t>(ColliderShape::kMaxPoints)) return false;
  out.kind = ColliderShape::Kind::Polygon;
  out.count = static_cast<int>(points_.size());
  // The offset is scaled too: x 0.5, offset 1 and scale 2 give 3.
  for (std::size_t i = 0; i < points_.size(); ++i)
    out.points[i] = {(points_[i].x + offset().x) * scale.x, (points_[i].y + offset().y) * scale.y};
  return true;
}

}  // namespace platform
