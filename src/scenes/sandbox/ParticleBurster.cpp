/*
 * Emits the set count; a burst without a particle system is not counted.
 */
#include "scenes/sandbox/ParticleBurster.h"

namespace beatclimb::sandbox {

void ParticleBurster::burst() {
  if (platform::ParticleSystem* p = particles.get()) {
    p->emit(count);
    ++bursts_;
  }
}

}  // namespace beatclimb::sandbox
