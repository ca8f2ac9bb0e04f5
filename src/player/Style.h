#pragma once

#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

// One character style: its picture, its own collider shape on the
// character, and the numbers that make that shape fly and sit flush against
// a wall. Scene data, one per style id, in the shop's order.
struct Style {
  platform::Sprite sprite;
  platform::Handle<platform::Collider> collider;  // enabled when the style is applied
  float stretchAmount = 1;             // x stretch while flying
  float spriteAngle = 0;               // degrees about the view axis
  float trailWidth = 1;                // trail width multiplier
  float collisionPlacementOffset = 0;  // wall face to character centre, world units
};

}  // namespace beatclimb
