#pragma once

#include <string>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/ColliderShape.h"

namespace platform {

// A Box2D shape made from a ColliderShape: exactly one of the two is used.
struct Box2DShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;

  const b2Shape& shape() const {
    if (isCircle) return circle;
    return polygon;
  }
};

// Turns collider outlines into Box2D shapes. Internal to the physics layer.
class ShapeFactory {
 public:
  // False, with the reason, when the outline has no usable convex hull
  // (b2PolygonShape::Set asserts on those instead of failing).
  static bool make(const ColliderShape& in, Box2DShape& out, std::string& error);

  // Gives an existing fixture the new outline in place; false when the kinds
  // differ. In place matters: a new fixture would end every contact of the old
  // one and begin them again, so a character whose scale changes every step
  // (crouching) would leave and re-enter the wall it slides on each step.
  static bool reshape(b2Fixture& fixture, const Box2DShape& shape);
};

}  // namespace platform
