#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class PlayerController;

// The hazard that chases the character from below: it rises every fixed
// step, faster when the music is loud, is pulled up to stay within a fixed
// distance below the character, knocks away the obstacle blocks it meets
// (and makes the pieces tagged "Empty Wall" vanish), and kills the character
// when it comes too close. Lives on the object named "Destructer".
class DestructerScript : public platform::Behaviour {
 public:
  static constexpr float kKnockTorque = 10;  // given to an obstacle block it hits
  static constexpr float kDeathMargin = 5;   // world units: death once this far inside the minimum distance

  // Scene data.
  float baseSpeed = 0;              // rise per fixed step, world units (not scaled by the step)
  float peerMultiplier = 0;         // extra rise per step per unit of the overall level
  float minDistanceFromPlayer = 0;  // world units
  platform::Handle<PlayerController> player;

  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void fixedUpdate() override;
};

}  // namespace beatclimb
