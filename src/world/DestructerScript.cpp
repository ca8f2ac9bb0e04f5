/*
 * Closes any excess gap to the character, then adds the music-driven rise, once per fixed step;
 * separately, trigger contacts loosen or switch off the wall pieces it meets.
 */
#include "world/DestructerScript.h"

#include "pipeline/References.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {

void DestructerScript::fixedUpdate() {
  PlayerController* p = player.get();
  if (!p) return;
  const float playerY = p->transform().position().y;
  platform::Vector3 position = transform().position();
  // Done before the rise, and it recentres x and z too. With a minimum distance of 20 and the
  // character at 100, a position of 70 jumps to 80.
  if (position.y + minDistanceFromPlayer < playerY) position = {0, playerY - minDistanceFromPlayer, 0};
  const AudioPeer* peer = References::peer.get();
  // A per-step amount on purpose: the chase is tuned in units per fixed step.
  position.y += baseSpeed + (peer ? peer->AVG : 0.0f) * peerMultiplier;
  transform().setPosition(position);
  if (playerY < position.y - minDistanceFromPlayer + kDeathMargin) p->Die(nullptr);
}

void DestructerScript::onTriggerEnter(platform::Collider& other) {
  if (other.tag() == "Wall") {
    if (platform::Rigidbody2D* body = other.attachedRigidbody()) {
      // A static body does not turn under torque, so the type changes first.
      body->setBodyType(platform::RigidbodyType2D::Dynamic);
      body->addTorque(kKnockTorque);
    }
  }
  if (other.tag() == "Empty Wall") other.gameObject().setActive(false);
}

}  // namespace beatclimb
