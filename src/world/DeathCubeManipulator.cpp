#include "world/DeathCubeManipulator.h"

#include <algorithm>

#include "pipeline/References.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {

platform::GameObject* DeathCubeManipulator::destructer() {
  // Looked up where it is needed, and again while it is missing: a cube can
  // be placed while the destructer is switched off (a pause, a death), and
  // the search only sees active objects.
  if (!Destructer) Destructer = platform::GameObject::find("Destructer");
  return Destructer.get();
}

void DeathCubeManipulator::start() { destructer(); }

void DeathCubeManipulator::onEnable() {
  working = true;
  if (auto* r = renderer.get()) r->setColor(workingColor);
}

void DeathCubeManipulator::onDisable() { working = false; }

void DeathCubeManipulator::fixedUpdate() {
  if (!working) {
    const platform::GameObject* d = destructer();
    if (d && transform().position().y < d->transform().position().y - kRetireDistance) gameObject().setActive(false);
    return;
  }
  float level = 0;
  if (const AudioPeer* peer = References::peer.get())
    level = peer->bufferBand[static_cast<std::size_t>(std::clamp(peerIndex, 0, AudioPeer::size - 1))];
  // A band buffer can dip below 0 for a step as it falls, taking the width
  // below minSize with it; that is the cube's width for the step. Only a
  // width that reaches 0 is held at kNarrowest: past it the cube would turn
  // inside out into the wall.
  float width = std::max(std::min(level * peerMultiplier + minSize, maxSize), kNarrowest);
  if (maxWidthStep > 0) {
    const float now = transform().localScale().x;
    width = std::clamp(width, now - maxWidthStep, now + maxWidthStep);
  }
  transform().setLocalScale({width, 1, 0});
  // The wall-side edge stays on the wall's inner face; the cube grows inwards.
  const float face = wallOffset - 0.5f;
  const float x = side ? face - width / 2 : -face + width / 2;
  transform().setPosition({x, transform().position().y, 0});
}

void DeathCubeManipulator::onCollisionEnter(const platform::Collision& collision) {
  if (!working || collision.tag() != "Player") return;
  if (auto* player = collision.gameObject().getComponentInParent<PlayerController>()) player->Die(&gameObject());
}

void DeathCubeManipulator::onTriggerEnter(platform::Collider& other) {
  if (other.tag() != "Deathstructer") return;
  working = false;
  if (auto* b = body.get()) {
    b->setBodyType(platform::RigidbodyType2D::Dynamic);
    b->addTorque(kKnockTorque);
  }
  if (auto* r = renderer.get()) r->setColor(notWorkingColor);
}

}  // namespace beatclimb
