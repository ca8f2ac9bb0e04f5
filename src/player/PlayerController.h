#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/SpectralFluxInfo.h"
#include "platform/core/ListenerList.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace platform {
class GameObject;
}

namespace beatclimb {

class Level;

// The character the player controls. A finger (or the mouse button) down
// aims at its point and crouches the character against a side wall; lifting
// it jumps towards the point. On a side wall the character slides up and is
// boosted on the song's bass and mid beats, read through the music clock
// from the level's beat records; in a levitation stretch it floats and
// drifts towards the finger, and is thrown to the nearer wall when the
// stretch ends. Every motion goes through the rigid body; the contact
// handler on the same object reports the surfaces it touches. A hazard ends
// the run with Die, which fires OnDeath once; Revive brings the character
// back at its last jump or launch point.
//
// Per-frame input only sets request flags (crouch, jump, fly); the next
// fixed step consumes them, and the beat step runs once per new spectrum
// frame however many fixed steps fall into a frame.
class PlayerController : public platform::Behaviour {
 public:
  using Peaks = std::array<bool, SpectralFluxInfo::kBands>;

  // Tunables and references: scene data. The neutral 1s only keep an
  // unconfigured character visible; scenes set every value.
  float baseScale = 1;            // uniform local scale when standing
  float slidingSpeed = 0;         // upward speed on a side wall, units/s; also the unit of beat boosts
  float slidingDrag = 0;          // linear drag on a side wall
  float flyingAccelaration = 0.3f;  // sideways velocity change per beat step while levitating with the finger down
  float airDrag = 0;              // linear drag after leaving a side wall
  float inAirRotation = 360;      // degrees turned during a wall-to-wall jump
  float crouchHeight = 0;         // x scale while crouching against a side wall
  float stretchAmount = 1;        // x-scale factor while flying (the character style sets it)
  float jumpForce = 0;            // base jump speed, units/s
  float collisionPlacementOffset = 0;  // wall face to character centre when standing against it (the style sets it)
  platform::Handle<platform::SpriteRenderer> playerRenderer;
  platform::Handle<platform::TrailRenderer> trail;
  platform::Handle<platform::Rigidbody2D> body;
  std::uint32_t jumpMask = 0;  // layers the aiming ray can hit (bit n: layer n)
  platform::ObjectRef crosshair;
  platform::Handle<platform::ParticleSystem> DeathParticles;
  platform::Handle<platform::ParticleSystem> SlidingParticles;
  platform::ListenerList OnDeath;  // invoked once per death; the scene adds the revive menu

  // Run state. The contact handler, the character style, the run controller
  // and the launch pads write the fields their work needs.
  bool isDead = false;
  bool canBeControlled = true;
  bool collidingWithSlider = false;  // touching a side wall
  bool collidingWithWall = false;    // touching an obstacle block, or found at rest
  bool isLevitating = false;
  bool prevLevitating = false;
  std::string colliderTag;  // tag of the most recent contact; empty before the first
  float timeOfDeath = 0;    // music clock at death minus 1 s
  platform::ObjectRef deathObject;
  platform::Vector2 lastJumpPos;  // the revival point
  platform::Vector2 jumpPos;      // aiming point, world units
  platform::Handle<platform::SpriteRenderer> crosshairRenderer;
  platform::Handle<Level> level;  // the Level on the music player object; absent without one
  bool turn = false;
  bool stretch = false;
  bool crouch = false;
  bool jump = false;
  bool fly = false;
  int beatIndex = 0;
  int lastBeatIndex = 0;
  Peaks peak{};
  float prevJumpF = 20;  // smoothed jump speed, units/s
  platform::Vector2 prevPos;
  platform::Vector2 collisionPoint;  // expected centre of the character on landing
  float collisionDistance = 0;       // horizontal distance to the landing point at take-off
  float lSpeedy = 0;                 // vertical speed carried into a levitation stretch

  // obj: what killed the character (a death cube passes its own object, the
  // destructer nullptr); it is deactivated when the character revives.
  void Die(platform::GameObject* obj);
  void Revive();
  void Stretch();
  void Crouch();
  void Stand();
  void Levitate(float targetX);
  void Jump();
  void Turn(platform::Vector2 cP);
  void SlideToBeat(const Peaks& peak);

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  static constexpr float kRestScale = 0.6f;  // local scale off the wall and not flying

  // Keep count of the obstacle blocks touched, so that a rest found without
  // a contact can tell when it has ended.
  void onCollisionEnter(const platform::Collision& collision) override;
  void onCollisionExit(const platform::Collision& collision) override;

  void trackBeat();
  void readInput();
  void beatStep();
  void detectRest();
  float musicLevel() const;  // the live overall level, 0 without the band object
  platform::Vector2 toWorld(platform::Vector2 screen) const;
  void showCrosshair(bool show);
  void moveCrosshair();

  int obstacleContacts_ = 0;
  bool restingWithoutContact_ = false;  // collidingWithWall was set by the rest test, not a contact
};

}  // namespace beatclimb
