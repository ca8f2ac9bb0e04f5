#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector3.h"

namespace beatclimb {

// Moves the game camera after the character as it climbs: a critically
// damped follow with a look-ahead in the direction of vertical motion, the
// horizontal motion compressed to a third, a floor height it never goes
// below, and a fixed depth. Without a target it looks for the object tagged
// "Player", at most twice a second.
class Camera2DFollow : public platform::Behaviour {
 public:
  static constexpr float kSearchInterval = 0.5f;  // seconds between searches for the target
  static constexpr float kDepth = -10;            // the camera's z

  platform::ObjectRef target;  // the followed object (its transform); scene data or found by tag
  float damping = 1;                     // smooth time of the follow, seconds
  float lookAheadFactor = 3;             // look-ahead distance, world units
  float lookAheadReturnSpeed = 0.5f;     // units per second back to no look-ahead
  float lookAheadMoveThreshold = 0.1f;   // vertical movement per step that renews the look-ahead
  float yPosRestriction = -1;            // lowest camera height before the fixed 0.2 lift
  float offsetZ = 0;
  platform::Vector3 lastTargetPosition;
  platform::Vector3 currentVelocity;  // the follow's velocity state
  platform::Vector3 lookAheadPos;
  float nextTimeToSearch = 0;  // seconds since start

  void FindPlayer();

 protected:
  void start() override;
  void fixedUpdate() override;
};

}  // namespace beatclimb
