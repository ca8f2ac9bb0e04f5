#include "world/LaunchPadController.h"

#include <algorithm>
#include <cmath>

#include "pipeline/References.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

constexpr int kLightUpSteps = 24;      // blend steps towards the character's colour, one frame each
constexpr float kLightUpDivisor = 12;  // full colour from step 12 on
constexpr float kLightUpWait = 0.001f; // seconds: in practice one frame
constexpr float kLitTime = 1;          // seconds fully lit
constexpr int kFadeSteps = 12;
constexpr float kFadeWait = 0.1f;      // seconds per fade step
constexpr float kParticleEndAlpha = 0.64705884f;
constexpr int kKnockTorqueMin = 1;     // torque drawn in [1, 10) when the destructer hits
constexpr int kKnockTorqueEnd = 10;

}  // namespace

PlayerController* LaunchPadController::resolvePlayer() {
  // Looked up when first needed and again while missing: a pad can be placed
  // before the character exists or while it is switched off.
  if (!player)
    if (platform::GameObject* p = platform::GameObject::findWithTag("Player"))
      player = p->getComponent<PlayerController>();
  return player.get();
}

void LaunchPadController::start() { resolvePlayer(); }

void LaunchPadController::onEnable() {
  isWorking = true;
  // A pad reused while its light-up was still running: the routine died
  // with the deactivation, so its end state is put back here.
  if (lightUp_) stopRoutine(lightUp_);
  lightUp_ = 0;
  isColliding = false;
  currentColor = color1;
}

void LaunchPadController::update() {
  if (!isWorking) return;
  if (!isColliding) currentColor = color1;
  if (auto* r = renderer.get()) r->setColor(currentColor);
  if (auto* p = particles.get()) {
    const AudioPeer* peer = References::peer.get();
    p->setVelocityOverLifetimeX((peer ? peer->AVG : 0.0f) + 0.01f);
    grad.setKeys({{currentColor, 0}}, {{1, 0}, {kParticleEndAlpha, 1}});
    p->setColorOverLifetime(grad);
  }
}

void LaunchPadController::fixedUpdate() {
  switch (direction) {
    case PadDirection::Right: transform().setLocalRotation(0); break;
    case PadDirection::Left: transform().setLocalRotation(-180); break;
    case PadDirection::Up: transform().setLocalRotation(90); break;
    case PadDirection::Down: transform().setLocalRotation(-90); break;
    default: break;
  }
}

void LaunchPadController::onTriggerEnter(platform::Collider& other) {
  if (other.tag() == "Player" && isWorking) {
    if (!player) player = other.gameObject().getComponentInParent<PlayerController>();
    if (!isColliding) lightUp_ = startRoutine(lightUp());
    isColliding = true;
    launch();
  }
  if (other.tag() == "Deathstructer") {
    isWorking = false;
    if (auto* b = body.get()) {
      b->setBodyType(platform::RigidbodyType2D::Dynamic);
      b->addTorque(static_cast<float>(platform::Random::range(kKnockTorqueMin, kKnockTorqueEnd)));
    }
  }
}

void LaunchPadController::launch() {
  PlayerController* p = resolvePlayer();
  if (!p) return;
  const platform::Vector3 at = p->transform().position();
  p->lastJumpPos = {at.x, at.y};
  platform::Rigidbody2D* b = p->body.get();
  if (!b) return;
  b->setGravityScale(0);
  if (target.x == 0 && target.y == 0) {
    b->setVelocity({0, 0});
    return;
  }
  const platform::Vector3 pad = transform().position();
  const float distance = std::hypot(target.x - pad.x, target.y - pad.y);
  b->setConstraints(platform::RigidbodyConstraints2D::None);
  b->setVelocity({0, 0});
  // The speed covers the pad-to-target distance in the jump time; the
  // direction is taken from where the character is, so a touch off the
  // pad's centre still heads straight for the target.
  const float angle = std::atan2(target.y - at.y, target.x - at.x);
  const float speed = jumpTime != 0 ? distance / jumpTime : 0.0f;
  b->setVelocity({speed * std::cos(angle), speed * std::sin(angle)});
}

platform::Routine LaunchPadController::lightUp() {
  const PlayerController* p = resolvePlayer();
  const platform::SpriteRenderer* look = p ? p->playerRenderer.get() : nullptr;
  color2 = look ? platform::Color::lerp(color1, look->color(), lightUpAmount) : color1;
  for (int i = 1; i <= kLightUpSteps; ++i) {
    currentColor = platform::Color::lerp(color1, color2, std::min(static_cast<float>(i) / kLightUpDivisor, 1.0f));
    co_await platform::waitSeconds(kLightUpWait);
  }
  co_await platform::waitSeconds(kLitTime);
  for (int i = 1; i <= kFadeSteps; ++i) {
    currentColor = platform::Color::lerp(color2, color1, static_cast<float>(i) / kFadeSteps);
    co_await platform::waitSeconds(kFadeWait);
  }
  isColliding = false;
  lightUp_ = 0;
}

}  // namespace beatclimb
