#pragma once

#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Sprite.h"

namespace platform {

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

// What a particle system emits. Plain data: scene code sets it, copies of
// the object copy it. Lengths in world units, times in seconds.
struct ParticleSettings {
  // Cycle
  float duration = 1;  // one emission cycle
  bool looping = true;
  bool playOnAwake = false;  // the game starts its effects itself
  int maxParticles = 200;

  // Each new particle
  float startLifetime = 1;
  float startSpeed = 2;  // world units per second
  float startSize = 0.2f;
  Color startColor = Color::white();

  // Emission
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // Shape: particles leave from a disc of this radius around the object,
  // heading up the object's local y axis turned by shapeRotation, spread
  // uniformly by up to coneAngle either side.
  float shapeRadius = 0;
  float coneAngle = 25;     // degrees
  float shapeRotation = 0;  // degrees, counter-clockwise

  float gravityModifier = 0;  // times world gravity (0, -9.81)

  // Over lifetime
  bool velocityOverLifetimeEnabled = false;
  float velocityOverLifetimeX = 0;  // added to every particle's velocity, world units per second
  float velocityOverLifetimeY = 0;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;  // multiplies the start colour, over age / lifetime

  // The first frame of the texture sheet; a circle unless the game sets one.
  Sprite sprite = Sprite::shape(SpriteShape::Circle);

  unsigned randomSeed = 1;
};

}  // namespace platform
