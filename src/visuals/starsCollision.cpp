/*
 * Counts entries and exits of fade areas, so leaving one of two overlapping areas keeps the flag
 * set.
 */
#include "visuals/starsCollision.h"

#include "platform/physics/Collider.h"

namespace beatclimb {

void starsCollision::onTriggerEnter(platform::Collider& other) {
  if (other.tag() != kFadeTag) return;
  ++inside_;
  isColliding = true;
}

void starsCollision::onTriggerExit(platform::Collider& other) {
  if (other.tag() != kFadeTag || inside_ == 0) return;
  isColliding = --inside_ > 0;
}

}  // namespace beatclimb
