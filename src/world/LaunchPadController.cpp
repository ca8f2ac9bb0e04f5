#include "world/LaunchPadController.h"

#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace beatclimb {

void LaunchPadController::onTriggerEnter(platform::Collider& /*other*/) {
  // not built yet
}

void LaunchPadController::start() {
  // not built yet
}

void LaunchPadController::onEnable() {
  // not built yet
}

void LaunchPadController::update() {
  // not built yet
}

void LaunchPadController::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
