#include "platform/host/SoundSystem.h"

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/sound/AudioSourceComponent.h"

namespace platform {

// The engine removes its objects before its subsystems, so no component is
// attached any more; the output's own destructor would let go of one anyway.
SoundSystem::~SoundSystem() = default;

void SoundSystem::input(Engine& engine) { output_->update(static_cast<float>(engine.time().deltaTime())); }

void SoundSystem::componentEnabled(Component& component) {
  auto* source = dynamic_cast<AudioSourceComponent*>(&component);
  if (!source) return;
  if (!output_->attach(*source)) {
    Log::warning("sound: an audio source on '" + source->gameObject().name() +
                 "' is attached to another output already; it stays on that one");
    return;
  }
  source->output_ = output_.get();
}

void SoundSystem::componentDisabled(Component& component) {
  auto* source = dynamic_cast<AudioSourceComponent*>(&component);
  if (!source || source->output_ != output_.get()) return;
  output_->detach(*source);
  source->output_ = nullptr;
}

void SoundSystem::componentRemoved(Component& component) { componentDisabled(component); }

}  // namespace platform
