#pragma once

#include "levelgen/PadDirection.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb {

class PlayerController;

// A launch pad of a chain. Touched by the character while it works, it sets
// the character flying without gravity in a straight line to its target (the
// next pad of the chain, or the opposite wall) so that it arrives in the
// pad's jump time, the time to the next beat, and lights up in the
// character's colour for a moment. Its particles follow the music's overall
// level. The destructer knocks it out of service until it is placed again.
class LaunchPadController : public platform::Behaviour {
 public:
  int id = 0;  // index of the pad's beat in its chain; set by the builder
  platform::Handle<platform::SpriteRenderer> renderer;  // scene data
  platform::Handle<platform::ParticleSystem> particles; // scene data
  platform::Vector2 target;   // world point to launch towards; set by the builder
  platform::Color color1;     // resting colour; scene data
  platform::Color color2;     // the lit colour, taken from the character's when a light-up starts
  float lightUpAmount = 1;    // scene data: how far towards the character's colour a light-up goes, 0 to 1
  platform::Handle<platform::Rigidbody2D> body;  // scene data; static while in service
  PadDirection direction{};  // set by the builder; unset leaves the rotation alone
  float jumpTime = 0.25f;     // seconds the launch takes; never 0 once placed
  platform::Handle<PlayerController> player;  // the object tagged "Player"
  bool isColliding = false;   // from a launch until its light-up ends
  platform::Gradient grad;    // reused for the particles' colour over lifetime
  platform::Color currentColor;
  bool isWorking = true;      // false once the destructer has hit the pad

  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void start() override;
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;

 private:
  PlayerController* resolvePlayer();
  void launch();
  platform::Routine lightUp();

  platform::RoutineId lightUp_ = 0;
};

}  // namespace beatclimb
