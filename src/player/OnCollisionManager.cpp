#include "player/OnCollisionManager.h"

#include "platform/physics/Collision.h"
#include "player/PlayerController.h"

namespace beatclimb {

void OnCollisionManager::onCollisionEnter(const platform::Collision& /*collision*/) {
  // not built yet
}

void OnCollisionManager::onCollisionStay(const platform::Collision& /*collision*/) {
  // not built yet
}

void OnCollisionManager::onCollisionExit(const platform::Collision& /*collision*/) {
  // not built yet
}

}  // namespace beatclimb
