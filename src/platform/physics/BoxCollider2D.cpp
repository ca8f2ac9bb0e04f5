#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A box flattened to nothing (a scale of 0, which the game writes to depth
// all the time and may write to x or y) has no area and no mass, which Box2D
// asserts on; keep a sliver instead. World units.
constexpr float kMinHalfExtent = 0.001f;

}  // namespace

void BoxCollider2D::setSize(Vector2 size) {
  size_ = size;
  shapeChanged();
}

bool BoxCollider2D::describe(Vector2 scale, ColliderShape& out) const {
  const float hx = std::max(std::fabs(size_.x * scale.x) * 0.5f, kMinHalfExtent);
  const float hy = std::max(std::fabs(size_.y * scale.y) * 0.5f, kMinHalfExtent);
  const Vector2 c{offset().x * scale.x, offset().y * scale.y};
  out.kind = ColliderShape::Kind::Polygon;
  out.count = 4;
  out.points[0] = {c.x - hx, c.y - hy};
  out.points[1] = {c.x + hx, c.y - hy};
  out.points[2] = {c.x + hx, c.y + hy};
  out.points[3] = {c.x - hx, c.y + hy};
  return true;
}

}  // namespace platform
