// The steps of the fixed-step dispatch: jumping, turning in flight, the
// shapes against a wall, the beat boosts and levitation. The dispatch itself,
// the input and life and death are in PlayerController.cpp.
#include <algorithm>
#include <cmath>

#include "platform/physics/Physics2D.h"
#include "platform/runtime/Transform.h"
#include "player/PlayerController.h"

namespace beatclimb {
namespace {

constexpr float kWallFace = 3.5f;          // x of the side walls' inner faces
constexpr float kHopCosine = 0.2f;         // aiming closer to the wall than about 78.5 degrees hops along it
constexpr float kJumpLevelFactor = 7.2f;   // jump speed per unit of the music's level
constexpr float kLevitationLevelFactor = 7;
constexpr float kTurnShare = 0.75f;        // the last three quarters of a jump turn the character
constexpr float kCrouchStretch = 1.05f;
constexpr float kFlyingHeight = 0.9f;
constexpr float kLevitationDrift = 0.1f;   // sideways acceleration per beat towards the middle without a finger
constexpr float kLevitationSpeedScale = 10;
constexpr float kLevitationClimbLimit = 5; // world y below which a levitating character on an obstacle still climbs
constexpr float kNegativeCarryDecay = 0.5f;

}  // namespace

void PlayerController::Jump() {
  const platform::Vector3 pos = transform().position();
  lastJumpPos = {pos.x, pos.y};
  const float force = (prevJumpF + jumpForce + kJumpLevelFactor * musicLevel()) * 0.5f;
  prevJumpF = force;

  // Gems and pads are triggers on layers the mask leaves out; the cast skips
  // triggers as well, so a gem sharing a layer with a wall is passed through.
  platform::Vector2 hitPoint{0, 0};  // nothing hit: aim at the origin
  const platform::Vector2 from{pos.x, pos.y};
  if (auto hit = platform::Physics2D::raycast(from, jumpPos - from, platform::Physics2D::kUnlimited, jumpMask,
                                              platform::QueryTriggers::Ignore))
    hitPoint = hit->point;
  const float theta = std::atan2(hitPoint.y - pos.y, hitPoint.x - pos.x);
  const float vx = force * std::cos(theta);
  const float vy = force * std::sin(theta);
  const float distance = std::abs(hitPoint.x - pos.x);

  Stand();
  const float boost = collidingWithSlider ? slidingSpeed : 0.0f;
  platform::Rigidbody2D* b = body.get();
  const auto setVelocity = [b](platform::Vector2 v) {
    if (b) b->setVelocity(v);
  };
  const auto hop = [&] {
    setVelocity({0, vy + boost / 3});
    turn = false;
  };
  const auto landing = [&] {
    const float x = transform().position().x;
    const float s = hitPoint.x < x ? -1.0f : 1.0f;
    collisionPoint = {hitPoint.x - s * transform().localScale().x / 2, hitPoint.y};
    collisionDistance = distance;
  };

  if (colliderTag == "WallLeft") {
    if (std::cos(theta) < kHopCosine) return hop();
    if (b) b->setConstraints(platform::RigidbodyConstraints2D::None);
    setVelocity({vx, vy + boost});
    turn = true;
    landing();
  } else if (colliderTag == "WallRight") {
    if (std::cos(theta) > -kHopCosine) return hop();
    if (b) b->setConstraints(platform::RigidbodyConstraints2D::None);
    setVelocity({vx, vy + boost});
    turn = true;
    crouch = false;
    landing();
  } else if (colliderTag == "Wall") {
    setVelocity({vx, vy + boost});
    turn = true;
    landing();
  }
  stretch = true;
}

void PlayerController::Turn(platform::Vector2 cP) {
  // Without a take-off distance there is no share of the jump to turn by.
  if (collisionDistance == 0) return;
  const float x = transform().position().x;
  const float z0 = transform().localRotation();
  const float r = std::abs(cP.x - x) / collisionDistance;
  float reference = z0 + inAirRotation;
  if (r <= kTurnShare) {
    if (cP.x < x) {
      transform().setLocalRotation(-inAirRotation * r / kTurnShare);
    } else if (cP.x > x) {
      transform().setLocalRotation(-inAirRotation * (1 - r / kTurnShare));
      reference = z0 - inAirRotation;
    }
  }
  if (transform().localRotation() == reference) turn = false;
}

void PlayerController::Crouch() {
  transform().setLocalScale({crouchHeight, baseScale * kCrouchStretch, 0});
  const platform::Vector3 p = transform().position();
  const float inset = crouchHeight / baseScale * collisionPlacementOffset;
  if (colliderTag == "WallLeft") transform().setPosition({inset - kWallFace, p.y, 0});
  if (colliderTag == "WallRight") transform().setPosition({kWallFace - inset, p.y, 0});
}

void PlayerController::Stand() {
  transform().setLocalScale({baseScale, baseScale, 0});
  const platform::Vector3 p = transform().position();
  if (colliderTag == "WallLeft") transform().setPosition({collisionPlacementOffset - kWallFace, p.y, 0});
  if (colliderTag == "WallRight") transform().setPosition({kWallFace - collisionPlacementOffset, p.y, 0});
}

void PlayerController::Stretch() { transform().setLocalScale({baseScale * stretchAmount, baseScale * kFlyingHeight, 0}); }

void PlayerController::SlideToBeat(const Peaks& peaks) {
  platform::Rigidbody2D* b = body.get();
  if (!b) return;
  platform::Vector2 v = b->velocity();
  if (peaks[1]) v.y += slidingSpeed * 0.5f;   // bass
  if (peaks[4]) v.y += slidingSpeed * 0.25f;  // upper midrange
  if (peaks[3]) v.y += slidingSpeed / 3;      // midrange
  b->setVelocity(v);
}

void PlayerController::Levitate(float targetX) {
  platform::Rigidbody2D* b = body.get();
  if (!b) return;
  float a = fly ? flyingAccelaration : kLevitationDrift;
  const float goalX = fly ? targetX : 0.0f;
  if (prevLevitating != isLevitating) {
    lSpeedy = b->velocity().y;
    b->setGravityScale(0);
    collisionPoint = {0, 0};
    b->setConstraints(platform::RigidbodyConstraints2D::None);
  }
  collidingWithSlider = false;

  const platform::Vector3 p = transform().position();
  float vy = 0;
  if (collidingWithWall) {
    vy = p.y < kLevitationClimbLimit ? slidingSpeed + kLevitationLevelFactor * musicLevel() : 0.0f;
  } else {
    turn = true;
    vy = (lSpeedy > slidingSpeed || lSpeedy < 0) ? lSpeedy : slidingSpeed;
    vy += kLevitationLevelFactor * musicLevel();
  }
  a *= std::max(lSpeedy / kLevitationSpeedScale, 1.0f);
  b->setVelocity({b->velocity().x + a * (p.x < goalX ? 1.0f : -1.0f), vy});

  if (lSpeedy < 0) {
    lSpeedy += kNegativeCarryDecay;
  } else if (lSpeedy > 0) {
    lSpeedy -= a;
  }
  if (std::abs(lSpeedy) <= a) lSpeedy = 0;
}

}  // namespace beatclimb
