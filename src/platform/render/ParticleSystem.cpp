/*
 * Simulates particles on the CPU and draws them as one batch of triangles. Each advance moves and
 * ages the living particles, removes the expired, then emits what bursts and rate call for in the
 * time passed. Two flags carry the state: emitting_ says new particles are due, playing_ stays set
 * until the last one has died. Randomness comes from a seeded stream, so equal settings and equal
 * frame times repeat the same effect.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/detail/WorldCanvas.h"
#include "platform/runtime/Transform.h"

namespace platform {

// Living particles and the source's place in the random stream are not copied; the copy begins its
// own stream from the seed.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Drawable(other), settings_(other.settings_), random_(other.settings_.randomSeed) {}

void ParticleSystem::awake() {
  random_.reseed(settings_.randomSeed);
  if (settings_.playOnAwake) play();
}

void ParticleSystem::play() {
  // A system that has stopped emitting but still has particles passes this test: it starts a new
  // cycle and continues its random stream instead of reseeding.
  if (playing_ && emitting_) return;
  if (!playing_) random_.reseed(settings_.randomSeed);
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
}

// Without clearParticles the living ones play out, and advance clears playing_ after the last.
void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  if (clearParticles) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  Vector2 origin{0, 0};
  float rotation = 0;
  if (isAttached()) {
    origin = transform().position().xy();
    rotation = transform().rotation();
  }
  constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
  // Both draws happen every time so the stream does not depend on the settings.
  float discAngle = random_.range(0, 2 * std::numbers::pi_v<float>);
  // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
  // radius, and the inner half holds a quarter of the area.
  float discRadius = settings_.shapeRadius * std::sqrt(random_.value());
  // The 90 turns the zero angle from the x axis to the object's local y axis.
  float heading = (rotation + 90 + settings_.shapeRotation + random_.range(-settings_.coneAngle, settings_.coneAngle)) *
                  kDegToRad;
  Particle p;
  p.position = origin + Vector2{std::cos(discAngle), std::sin(discAngle)} * discRadius;
  p.velocity = Vector2{std::cos(heading), std::sin(heading)} * settings_.startSpeed;
  p.age = 0;
  p.lifetime = settings_.startLifetime;
  p.size = settings_.startSize;
  p.startColor = settings_.startColor;
  particles_.push_back(p);
}

// The interval is half open, so a burst on the border of two frames fires once, in the later one.
void ParticleSystem::emitForCycle(float from, float to) {
  for (const ParticleBurst& b : settings_.bursts)
    if (b.time >= from && b.time < to) emit(b.count);
  // The fraction is carried over: at 10 per second and 0.016 s frames, the seventh frame reaches
  // 1.12, emits one and keeps 0.12.
  rateCarry_ += settings_.rateOverTime * (to - from);
  int due = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(due);
  emit(due);
}

void ParticleSystem::advance(float dt) {
  // Existing particles move first, so that the ones emitted in this frame
  // start exactly at the emitter.
  Vector2 extra{0, 0};
  if (settings_.velocityOverLifetimeEnabled) extra = {settings_.velocityOverLifetimeX, settings_.velocityOverLifetimeY};
  float gravity = kGravity * settings_.gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    // The extra velocity is added here and not stored in p.velocity, where it would build up every
    // frame.
    p.position = p.position + (p.velocity + extra) * dt;
  }
  // Removing before emitting frees places under maxParticles for this frame's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    if (settings_.duration <= 0) {
      // A cycle of no length: its bursts at time 0 once, no rate.
      for (const ParticleBurst& b : settings_.bursts)
        if (b.time <= 0) emit(b.count);
      emitting_ = false;
    }
    // A long frame can span several cycles of a looping system; the cap
    // keeps a cycle of almost no length from spinning here.
    constexpr int kMaxCyclesPerFrame = 100;
    // With a looping duration of 1, cycleTime_ 0.9 and dt 0.25, end is 1.15: the first pass emits
    // for 0.9 to 1, the second for 0 to 0.15.
    float end = cycleTime_ + dt;
    for (int cycles = 0; emitting_ && cycles < kMaxCyclesPerFrame; ++cycles) {
      if (end < settings_.duration) {
        emitForCycle(cycleTime_, end);
        cycleTime_ = end;
        break;
      }
      emitForCycle(cycleTime_, settings_.duration);
      end -= settings_.duration;
      cycleTime_ = settings_.looping ? 0 : settings_.duration;
      if (!settings_.looping) emitting_ = false;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::colorOf(const Particle& p) const {
  if (!settings_.colorOverLifetimeEnabled) return p.startColor;
  float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
  return p.startColor * settings_.colorOverLifetime.evaluate(t);
}

void ParticleSystem::draw(WorldCanvas& canvas) const {
  if (particles_.empty()) return;
  std::vector<WorldCanvas::Vertex> vertices;
  // Six vertices per particle: two triangles to a quad.
  vertices.reserve(particles_.size() * 6);
  Vector2 corners[4];
  for (const Particle& p : particles_) {
    WorldCanvas::quadCorners(p.position, {p.size, p.size}, 0, corners);
    WorldCanvas::appendQuad(vertices, corners, colorOf(p));
  }
  canvas.drawTriangles(vertices, settings_.sprite);
}

}  // namespace platform
