#pragma once

#include <array>

#include "platform/runtime/Vector2.h"

namespace platform {

// A collider's outline in its object's frame with the object's scale already
// applied: what a Collider hands to the physics world, which turns it into a
// Box2D shape. Kept free of Box2D types so that game code never sees them.
struct ColliderShape {
  enum class Kind { Polygon, Circle };
  // Box2D's limit for one convex polygon (b2_maxPolygonVertices).
  static constexpr int kMaxPoints = 8;

  Kind kind = Kind::Polygon;
  std::array<Vector2, kMaxPoints> points{};  // Polygon: convex, any winding
  int count = 0;
  Vector2 center;     // Circle
  float radius = 0;   // Circle
};

}  // namespace platform
