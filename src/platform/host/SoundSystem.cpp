#include "platform/host/SoundSystem.h"

#include "platform/runtime/Engine.h"

namespace platform {

void SoundSystem::input(Engine& engine) { output_->update(static_cast<float>(engine.time().deltaTime())); }

}  // namespace platform
