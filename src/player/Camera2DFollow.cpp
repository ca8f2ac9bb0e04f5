#include "player/Camera2DFollow.h"

namespace beatclimb {

void Camera2DFollow::FindPlayer() {
  // not built yet
}

void Camera2DFollow::start() {
  // not built yet
}

void Camera2DFollow::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
