#pragma once

#include "platform/physics/detail/ContactTracker.h"

class b2World;

namespace platform {

class LayerCollisionFilter;

// Box2D only makes contacts when one of the two bodies is dynamic, but a
// trigger should also notice a kinematic body (or a kinematic trigger a
// static collider): the destructer, moved by code, knocks away the static
// obstacle pieces it passes. This scan finds those overlaps after each step:
// every shape of every kinematic body is tested against the shapes of
// static and kinematic bodies near it, keeping the pairs where one side is a
// trigger and the layers meet. Kinematic bodies are few (hazards, moving
// platforms), so a broad-phase query each is cheap. Internal.
class KinematicTriggerScan {
 public:
  static ContactTracker::TouchMap scan(b2World& world, LayerCollisionFilter& filter);
};

}  // namespace platform
