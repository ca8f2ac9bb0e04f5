#include "world/PointCollision.h"

#include "platform/physics/Collider.h"
#include "run/LevelMenuHandler.h"

namespace beatclimb {

void PointCollision::onTriggerEnter(platform::Collider& /*other*/) {
  // not built yet
}

void PointCollision::start() {
  // not built yet
}

void PointCollision::onEnable() {
  // not built yet
}

void PointCollision::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
