/*
 * Derives a circle outline from radius, offset and scale, and reports each radius change through
 * the base class so that an attached body hears of it.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kMinRadius = 0.001f;  // world units; a zero circle has no mass

}  // namespace

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

bool CircleCollider2D::describe(Vector2 scale, ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Circle;
  out.center = {offset().x * scale.x, offset().y * scale.y};
  // Radius 0.5 at scale (-3, 2) gives 1.5; the absolute values keep a mirrored object's radius
  // positive.
  out.radius = std::max(std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinRadius);
  return true;
}

}  // namespace platform
