#include "player/PlayerController.h"

#include "levelgen/Level.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

void PlayerController::Die(platform::GameObject* /*obj*/) {
  // not built yet
}

void PlayerController::Revive() {
  // not built yet
}

void PlayerController::Stretch() {
  // not built yet
}

void PlayerController::Crouch() {
  // not built yet
}

void PlayerController::Stand() {
  // not built yet
}

void PlayerController::Levitate(float /*targetX*/) {
  // not built yet
}

void PlayerController::Jump() {
  // not built yet
}

void PlayerController::Turn(platform::Vector2 /*cP*/) {
  // not built yet
}

void PlayerController::SlideToBeat(const Peaks& /*peak*/) {
  // not built yet
}

void PlayerController::start() {
  // not built yet
}

void PlayerController::update() {
  // not built yet
}

void PlayerController::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
