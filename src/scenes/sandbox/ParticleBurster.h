#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb::sandbox {

// Bursts a particle system once when the scene starts and again on request
// (the sandbox's button).
class ParticleBurster : public platform::Behaviour {
 public:
  platform::Handle<platform::ParticleSystem> particles;
  int count = 10;

  void burst();
  int bursts() const { return bursts_; }

 protected:
  void start() override { burst(); }

 private:
  int bursts_ = 0;
};

}  // namespace beatclimb::sandbox
