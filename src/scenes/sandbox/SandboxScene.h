#pragma once

namespace platform {
class Scene;
}

namespace beatclimb::sandbox {

// The runtime's test scene: boxes falling through a tinting trigger onto a
// floor, a dot with a trail, a particle burst, a title, a button that bursts
// the particles again, a slider, and a tone on the sound output with its live
// spectrum as bars. Needs an engine with physics, UI and a SoundSystem
// (platform::GameHost has them all). Values: SandboxSceneData.h.
void buildSandboxScene(platform::Scene& scene);

}  // namespace beatclimb::sandbox
