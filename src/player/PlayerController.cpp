/*
 * Turns touches, the mouse and the song's beat frames into flags, and lets the physics step act on
 * them. update() tints the character, looks up the current beat frame and records crouch, jump and
 * fly; fixedUpdate() then scales, jumps and takes a beat step when the beat index has advanced.
 * The contact flags are shared with OnCollisionManager, which also writes collidingWithWall, so a
 * change to either side must fit the other. Die() takes the body out of the simulation and hides
 * the character until Revive() brings both back.
 */
#include "player/PlayerController.h"

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

// Being squared, it stands for a movement of 0.00001 units.
constexpr float kRestDistanceSquared = 1e-10f;  // world units squared moved in a step below which the character rests
constexpr float kLevitationThrowGravity = 2;
constexpr float kWallLine = 4;  // the post-levitation throw aims at the nearer wall line

}  // namespace

void PlayerController::start() {
  if (platform::GameObject* c = crosshair.get()) crosshairRenderer = c->getComponentInChildren<platform::SpriteRenderer>(true);
  if (platform::GameObject* musicPlayer = platform::GameObject::find("MusicPlayer")) {
    // The carrier object is preferred over the scene's music player, but without a MusicPlayer
    // object no level is looked up at all.
    platform::GameObject* carrier = References::srcObject();
    level = (carrier ? carrier : musicPlayer)->getComponent<Level>();
  }
}

float PlayerController::musicLevel() const {
  const AudioPeer* peer = References::peer.get();
  // Silence stands in for an absent peer, so the throw in beatStep() just loses its music term.
  return peer ? peer->AVG : 0.0f;
}

void PlayerController::update() {
  if (platform::SpriteRenderer* r = playerRenderer.get()) {
    r->setColor(References::visColor_1);
    if (platform::TrailRenderer* t = trail.get()) t->setStartColor(r->color());
  }
  if (!canBeControlled) return;
  // Precedes the dead check, so beatIndex keeps following the song time during death.
  trackBeat();
  if (isDead) return;  // a dead character takes no input until it is revived
  readInput();
}

void PlayerController::trackBeat() {
  const Level* l = level.get();
  if (!l) return;
  beatIndex = l->GetIndexFromTime(References::currentSongTime);
  // Skips frames that beatStep() has already handled, since it is what advances lastBeatIndex.
  // Past the last sample the flags keep their values.
  if (beatIndex <= lastBeatIndex || beatIndex >= static_cast<int>(l->spectralFluxSamples.size())) return;
  const SpectralFluxInfo& frame = l->spectralFluxSamples[static_cast<std::size_t>(beatIndex)];
  // Refreshed only during a slide, the one state in which beatStep() uses it.
  if (collidingWithSlider) peak = frame.isPeak;
  isLevitating = frame.isLevitationTime;
}

platform::Vector2 PlayerController::toWorld(platform::Vector2 screen) const {
  const platform::Camera* camera = platform::Camera::main();
  // Without a main camera the screen point is passed through unconverted.
  if (!camera) return screen;
  const platform::Vector3 w = camera->screenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void PlayerController::showCrosshair(bool show) {
  if (platform::SpriteRenderer* r = crosshairRenderer.get()) r->setEnabled(show);
}

void PlayerController::moveCrosshair() {
  if (platform::GameObject* c = crosshair.get()) c->transform().setPosition({jumpPos.x, jumpPos.y, 0});
}

void PlayerController::readInput() {
  const platform::InputSystem* input = platform::InputSystem::of(engine());
  if (!input) return;
  const platform::InputState& state = input->state();

  for (const platform::Touch& touch : state.touches()) {
    // With several fingers down, the last touch in the list decides the aim.
    jumpPos = toWorld(touch.position);
    switch (touch.phase) {
      case platform::TouchPhase::Began:
        showCrosshair(true);
        moveCrosshair();
        crouch = true;
        if (isLevitating) fly = true;
        break;
      case platform::TouchPhase::Moved:
        moveCrosshair();
        if (isLevitating) fly = true;
        break;
      case platform::TouchPhase::Ended:
        showCrosshair(false);
        crouch = false;
        // Only requested here; the next physics step performs it, so a tap that ends between two
        // steps is not lost.
        if (collidingWithSlider && !isLevitating) jump = true;
        fly = false;
        break;
      case platform::TouchPhase::Cancelled:
        // The system took the finger away (a call, a gesture): end the
        // press without the jump the player did not ask for.
        showCrosshair(false);
        crouch = false;
        fly = false;
        break;
      case platform::TouchPhase::Stationary:
        break;
    }
  }

  const platform::Vector2 mouse = state.mousePosition();
  if (state.mouseButtonDown()) {
    jumpPos = toWorld(mouse);
    showCrosshair(true);
    moveCrosshair();
    crouch = true;
    if (isLevitating) fly = true;
  } else if (state.mouseButton() && state.mouseMoved()) {
    // A held button that moves aims like a moving finger.
    jumpPos = toWorld(mouse);
    moveCrosshair();
    if (isLevitating) fly = true;
  }
  if (state.mouseButtonUp()) {
    showCrosshair(false);
    crouch = false;
    if ((collidingWithSlider || collidingWithWall) && !isLevitating) jump = true;
    fly = false;
  }
}

void PlayerController::fixedUpdate() {
  if (crouch && collidingWithSlider) {
    Crouch();
  } else if (!stretch) {
    transform().setLocalScale({kRestScale, kRestScale, 0});
  }
  if (jump) {
    Jump();
    // Cleared at once, so one release gives one jump even if several physics steps run within a
    // frame.
    jump = false;
  }
  if (stretch && !collidingWithSlider) {
    if (!isLevitating) {
      Stretch();
    } else if (!crouch) {
      transform().setLocalScale({baseScale, baseScale, 0});
    }
  }
  if (turn) Turn(collisionPoint);
  // Compares indices instead of counting beats: going from 10 to 13 between two steps runs a
  // single beat step.
  if (beatIndex > lastBeatIndex) beatStep();
  detectRest();
}

void PlayerController::beatStep() {
  if (collidingWithSlider && level && !isLevitating) SlideToBeat(peak);
  if (isLevitating) {
    const platform::GameObject* c = crosshair.get();
    // Steers towards the crosshair, or towards the last aimed point if there is none.
    Levitate(c ? c->transform().position().x : jumpPos.x);
  } else if (prevLevitating) {
    // The first beat after a levitation stretch throws the character to the
    // nearer wall.
    platform::Rigidbody2D* b = body.get();
    if (b) {
      if (!collidingWithSlider) b->setGravityScale(kLevitationThrowGravity);
      const float x = transform().position().x;
      // At x = 1.5 the nearer line is 4, so dx is 2.5 and the throw gets 5 sideways and
      // slidingSpeed + 5 upwards, plus the music term. At exactly 0 it goes right.
      const float dx = (x < 0 ? -kWallLine : kWallLine) - x;
      b->setVelocity({2 * dx, slidingSpeed + std::abs(2 * dx) + 7 * musicLevel()});
    }
  }
  // Written last, because the branches above need the previous beat's value to notice that a
  // levitation has just ended.
  prevLevitating = isLevitating;
  lastBeatIndex = beatIndex;
}

void PlayerController::detectRest() {
  const platform::Vector3 p = transform().position();
  const platform::Vector2 now{p.x, p.y};
  const bool still = (now - prevPos).sqrLength() < kRestDistanceSquared;
  if (!isDead) {
    if (still && !collidingWithWall && !collidingWithSlider) {
      // Standing still without touching anything: on something the contacts
      // did not report (resting on a body that stopped reporting).
      collidingWithWall = true;
      restingWithoutContact_ = true;
    } else if (!still && restingWithoutContact_ && obstacleContacts_ == 0) {
      // It moves again, and no obstacle holds it: the rest is over.
      collidingWithWall = false;
      restingWithoutContact_ = false;
    }
  }
  // Updated during death as well, so each comparison spans exactly one step.
  prevPos = now;
}

void PlayerController::onCollisionEnter(const platform::Collision& collision) {
  if (collision.tag() != "Wall") return;
  // Counted because several obstacles can touch at once: leaving one of two still leaves 1.
  ++obstacleContacts_;
  // A reported contact takes over, and detectRest() no longer clears collidingWithWall by itself.
  restingWithoutContact_ = false;
}

void PlayerController::onCollisionExit(const platform::Collision& collision) {
  // The check keeps an exit without a counted entry from driving the count below zero.
  if (collision.tag() == "Wall" && obstacleContacts_ > 0) --obstacleContacts_;
}

void PlayerController::Die(platform::GameObject* obj) {
  // A second hit changes nothing: the first killer is kept and OnDeath fires once per death.
  if (isDead) return;
  deathObject = obj;
  if (References::src) References::src->pause();
  timeOfDeath = References::currentSongTime - 1;
  if (platform::TrailRenderer* t = trail.get()) t->setEnabled(false);
  if (platform::Rigidbody2D* b = body.get()) b->setSimulated(false);
  platform::SpriteRenderer* r = playerRenderer.get();
  if (r) r->setEnabled(false);
  if (platform::ParticleSystem* burst = DeathParticles.get()) {
    if (r) burst->setStartColor(r->color());
    burst->play();
  }
  // Set before the listeners run, so one that revives the character at once is not overruled
  // afterwards.
  isDead = true;
  OnDeath.invoke();
}

void PlayerController::Revive() {
  // The killer is switched off before the body returns to the simulation, so it cannot strike
  // again on the spot.
  if (platform::GameObject* killer = deathObject.get()) killer->setActive(false);
  isDead = false;
  canBeControlled = true;
  // Moved while trail and body are still off, so the trail does not draw the leap back to the last
  // jump position.
  transform().setPosition({lastJumpPos.x, lastJumpPos.y, 0});
  if (platform::TrailRenderer* t = trail.get()) t->setEnabled(true);
  if (platform::Rigidbody2D* b = body.get()) b->setSimulated(true);
  if (platform::SpriteRenderer* r = playerRenderer.get()) r->setEnabled(true);
}

}  // namespace beatclimb
