#pragma once

#include "platform/runtime/Vector2.h"

namespace platform {

class Collider;

// The first shape a ray met.
struct RaycastHit2D {
  Vector2 point;           // world point where the ray enters the shape
  Vector2 normal;          // the shape's outward normal there
  float distance = 0;      // from the ray's origin, world units
  Collider* collider = nullptr;  // valid until the end of the frame
};

}  // namespace platform
