#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/detail/ParticleRandom.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// Emits particles at its object and moves them in world space (they stay
// behind when the object moves). Stepped by the renderer once per frame with
// the frame's length; its random draws come from its own generator, seeded
// from settings().randomSeed on construction and on every play() from a
// stopped state, so the same frames give the same particles.
//
// Lifecycle: play() starts an emission cycle (rate plus bursts); a looping
// system repeats it until stop(), a one-shot one stops emitting after
// `duration`. isPlaying() stays true until it stops emitting and its last
// particle has died. emit(n) adds n particles at once, playing or not.
class ParticleSystem : public Drawable {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;  // without the velocity over lifetime
    float age;
    float lifetime;
    float size;
    Color startColor;
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Shortcuts for the settings the game changes while running.
  void setStartColor(Color c) { settings_.startColor = c; }
  void setVelocityOverLifetimeX(float x) {
    settings_.velocityOverLifetimeEnabled = true;
    settings_.velocityOverLifetimeX = x;
  }
  void setColorOverLifetime(Gradient g) {
    settings_.colorOverLifetimeEnabled = true;
    settings_.colorOverLifetime = std::move(g);
  }
  void setSprite(Sprite s) { settings_.sprite = std::move(s); }

  void play();
  // Stops emitting; the particles alive finish their lives unless clear.
  void stop(bool clearParticles = false);
  void clear() { particles_.clear(); }
  // Adds count particles now (fewer if maxParticles would be exceeded).
  void emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float cycleTime() const { return cycleTime_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's colour now: start colour times colour over lifetime.
  Color colorOf(const Particle& p) const;

  void advance(float deltaSeconds) override;
  void draw(WorldCanvas& canvas) const override;

 protected:
  void awake() override;

 private:
  static constexpr float kGravity = -9.81f;  // world units per second squared

  void spawn();
  void emitForCycle(float from, float to);

  ParticleSettings settings_;
  ParticleRandom random_{1};
  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float rateCarry_ = 0;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace platform
