/*
 * Steers the camera on each physics step towards a point ahead of its target, carrying look-ahead,
 * velocity and the last target position over to the next step. Without a target, the step only
 * searches.
 */
#include "player/Camera2DFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/VectorMath.h"

namespace beatclimb {
namespace {

constexpr float kFloorLift = 0.2f;      // world units above the floor height
constexpr float kHorizontalShare = 3;   // horizontal motion is compressed to a third

}  // namespace

void Camera2DFollow::start() { gameObject().setParent(nullptr); }

void Camera2DFollow::FindPlayer() {
  const auto now = static_cast<float>(time().time());
  // Starts at 0, so the first search is immediate; a failed one waits out the interval too.
  if (now < nextTimeToSearch) return;
  if (platform::GameObject* player = platform::GameObject::findWithTag("Player")) target = player;
  nextTimeToSearch = now + kSearchInterval;
}

void Camera2DFollow::fixedUpdate() {
  const platform::GameObject* followed = target.get();
  if (!followed) {
    FindPlayer();
    return;
  }
  const float dt = time().deltaTime();
  const platform::Vector3 targetPosition = followed->transform().position();
  const float dy = targetPosition.y - lastTargetPosition.y;
  // With the default settings, a step of 0.15 up sets the look-ahead to 3 at once; smaller steps
  // then take 6 seconds to bring it back to 0.
  if (std::abs(dy) > lookAheadMoveThreshold) {
    lookAheadPos = {0, lookAheadFactor * (dy > 0 ? 1.0f : -1.0f), 0};
  } else {
    lookAheadPos = platform::moveTowards(lookAheadPos, {0, 0, 0}, lookAheadReturnSpeed * dt);
  }
  const platform::Vector3 aim{targetPosition.x + lookAheadPos.x, targetPosition.y + lookAheadPos.y,
                              targetPosition.z + lookAheadPos.z + offsetZ};
  const platform::Vector3 next =
      platform::smoothDamp(transform().position(), aim, currentVelocity, damping, platform::kNoSpeedLimit, dt);
  // The lift follows the floor, so at -1 the lowest height is -0.8.
  transform().setPosition({next.x / kHorizontalShare, std::max(next.y, yPosRestriction) + kFloorLift, kDepth});
  lastTargetPosition = targetPosition;
}

}  // namespace beatclimb
