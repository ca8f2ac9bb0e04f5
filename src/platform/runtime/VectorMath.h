#pragma once

#include <limits>

#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace platform {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float dot(Vector2 a, Vector2 b);
float dot(Vector3 a, Vector3 b);

// current moved straight towards target by at most maxDistanceDelta (world
// units), never past it. A delta of 0 or less leaves current where it is.
Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

// One step of a critically damped spring from current towards target: the
// follow camera's smoothing. smoothTime (seconds) is roughly the time it
// takes to get there; velocity is the spring's state, kept by the caller
// between steps and updated here; maxSpeed (units per second) caps the
// approach, kNoSpeedLimit for none. Never overshoots the target. A step of
// 0 seconds changes nothing.
Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace platform
