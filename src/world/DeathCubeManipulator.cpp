#include "world/DeathCubeManipulator.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/PlayerController.h"

namespace beatclimb {

void DeathCubeManipulator::onCollisionEnter(const platform::Collision& /*collision*/) {
  // not built yet
}

void DeathCubeManipulator::onTriggerEnter(platform::Collider& /*other*/) {
  // not built yet
}

void DeathCubeManipulator::start() {
  // not built yet
}

void DeathCubeManipulator::onEnable() {
  // not built yet
}

void DeathCubeManipulator::onDisable() {
  // not built yet
}

void DeathCubeManipulator::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
