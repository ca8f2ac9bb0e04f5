#include "world/DestructerScript.h"

#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace beatclimb {

void DestructerScript::onTriggerEnter(platform::Collider& /*other*/) {
  // not built yet
}

void DestructerScript::fixedUpdate() {
  // not built yet
}

}  // namespace beatclimb
