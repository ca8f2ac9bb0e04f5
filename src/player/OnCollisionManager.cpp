#include "player/OnCollisionManager.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "player/PlayerController.h"

namespace beatclimb {
namespace {

constexpr float kAirGravity = 2;      // gravity scale off the side walls
constexpr float kWallFace = 3.5f;     // x of the side walls' inner faces, where the dust goes
constexpr float kDustLift = 0.2f;     // world units above the character's centre
constexpr float kHalfTurn = 180;      // degrees: on the right wall the character faces the other way, and so does the dust on the left

bool isSideWall(const std::string& tag) { return tag == "WallLeft" || tag == "WallRight"; }

}  // namespace

void OnCollisionManager::landOnSideWall(PlayerController& c, const platform::Collision& collision) {
  const bool left = collision.tag() == "WallLeft";
  platform::Transform& character = c.transform();
  character.setLocalScale({c.baseScale, c.baseScale, 0});
  platform::Rigidbody2D* body = c.body.get();
  if (body) body->setVelocity({0, body->velocity().y + c.slidingSpeed * 0.5f});
  c.collidingWithSlider = true;
  c.turn = false;
  c.stretch = false;
  if (body) {
    body->setDrag(c.slidingDrag);
    body->setGravityScale(0);
  }
  platform::ParticleSystem* dust = c.SlidingParticles.get();
  if (dust) dust->play();

  character.setLocalRotation(left ? 0 : kHalfTurn);
  const platform::Transform& wall = collision.transform();
  const float halfWidth = wall.lossyScale().x * 0.5f;
  const float face = left ? wall.position().x + halfWidth : wall.position().x - halfWidth;
  const float offset = left ? c.collisionPlacementOffset : -c.collisionPlacementOffset;
  const platform::Vector3 at = character.position();
  // Snapped flush only when it is not flush already, so a character that
  // landed exactly in place keeps its body free.
  if (face - at.x - offset != 0) {
    character.setPosition({face + offset, at.y, 0});
    if (body) body->setConstraints(platform::RigidbodyConstraints2D::FreezePositionXAndRotation);
    if (dust) {
      dust->transform().setPosition({left ? -kWallFace : kWallFace, 0, 0});
      dust->transform().setLocalRotation(left ? kHalfTurn : 0);
    }
  }
}

void OnCollisionManager::onCollisionEnter(const platform::Collision& collision) {
  PlayerController* c = controller.get();
  if (!c) return;
  const std::string& tag = collision.tag();
  c->colliderTag = tag;
  if (!c->isLevitating && isSideWall(tag)) landOnSideWall(*c, collision);
  if (tag == "Wall") {
    c->stretch = false;
    c->turn = false;
    c->collidingWithWall = true;
    if (!c->collidingWithSlider)
      if (platform::Rigidbody2D* body = c->body.get()) body->setGravityScale(kAirGravity);
  }
}

void OnCollisionManager::onCollisionStay(const platform::Collision& collision) {
  PlayerController* c = controller.get();
  if (!c) return;
  const std::string& tag = collision.tag();
  c->colliderTag = tag;
  if (!isSideWall(tag)) return;
  // A wall touched through a levitation stretch: the first step after the
  // stretch lands on it, or the character would hang there unable to jump.
  if (!c->isLevitating && !c->collidingWithSlider) landOnSideWall(*c, collision);
  if (platform::ParticleSystem* dust = c->SlidingParticles.get()) {
    const platform::Vector3 at = dust->transform().position();
    dust->transform().setPosition({at.x, c->transform().position().y + kDustLift, 0});
  }
}

void OnCollisionManager::onCollisionExit(const platform::Collision& collision) {
  PlayerController* c = controller.get();
  if (!c) return;
  const std::string& tag = collision.tag();
  if (!c->isLevitating && isSideWall(tag)) {
    c->collidingWithSlider = false;
    if (platform::Rigidbody2D* body = c->body.get()) {
      body->setGravityScale(kAirGravity);
      body->setDrag(c->airDrag);
    }
  }
  if (tag == "Wall") c->collidingWithWall = false;
  if (platform::ParticleSystem* dust = c->SlidingParticles.get()) dust->stop();
}

}  // namespace beatclimb
