#include "platform/runtime/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

template <class V>
V moveTowardsImpl(V current, V target, float maxDistanceDelta) {
  if (!(maxDistanceDelta > 0)) return current;
  const V to = target - current;
  const float distance = to.length();
  if (distance <= maxDistanceDelta) return target;
  return current + to * (maxDistanceDelta / distance);
}

// A critically damped spring, x'' = -2w x' - w^2 x with w = 2 / smoothTime,
// solved exactly over one step: offset and velocity both decay by exp(-w t),
// here by a cubic fit of that factor (within 0.15% for w t up to 1, which a
// 0.02 s step reaches only below a smooth time of 0.04 s). The velocity the
// spring carries in is part of the solution, so a target that moves every
// step is followed smoothly instead of restarting from rest each time.
template <class V>
V smoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(smoothTime, 1e-4f);  // seconds; 0 would divide by zero
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  V offset = current - target;
  const V goal = target;
  // A speed cap limits how far the spring may stretch.
  const float maxOffset = maxSpeed * smoothTime;
  const float length = offset.length();
  if (length > maxOffset && length > 0) offset = offset * (maxOffset / length);
  target = current - offset;

  const V pull = (velocity + offset * omega) * deltaTime;
  velocity = (velocity - pull * omega) * decay;
  V next = target + (offset + pull) * decay;

  // The approximation can carry the follower past the goal; stop on it.
  if (dot(goal - current, next - goal) > 0) {
    next = goal;
    velocity = V{};
  }
  return next;
}

}  // namespace

float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return moveTowardsImpl(current, target, maxDistanceDelta);
}
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return moveTowardsImpl(current, target, maxDistanceDelta);
}

Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return smoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return smoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace platform
