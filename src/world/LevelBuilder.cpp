#include "world/LevelBuilder.h"

#include "levelgen/Level.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "world/DeathCubeManipulator.h"

namespace beatclimb {

void LevelBuilder::createObjectPool() {
  // not built yet
}

void LevelBuilder::buildLevelStart() {
  // not built yet
}

platform::Routine LevelBuilder::buildSubLevel(float /*currentTime*/, float /*height*/, bool /*SIDE*/) {
  // not built yet
  co_return;
}

void LevelBuilder::PlaceObstacle(int /*length*/, bool /*side*/, float /*height*/, bool /*isDeadly*/) {
  // not built yet
}

void LevelBuilder::PlaceWall(bool /*side*/, float /*height*/, float /*scale*/) {
  // not built yet
}

platform::ObjectRef LevelBuilder::PlaceLaunchPad(float /*xOffset*/, float /*height*/, bool /*side*/,
                                                 PadDirection /*direction*/, int /*id*/,
                                                 platform::ObjectRef /*targeter*/, float /*jumpTime*/) {
  // not built yet
  return {};
}

void LevelBuilder::awake() {
  // not built yet
}

void LevelBuilder::start() {
  // not built yet
}

void LevelBuilder::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
