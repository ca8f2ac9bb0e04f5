#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Scene;
}

namespace beatclimb::menu {

// What the session gives the first scene.
struct MenuStandInSettings {
  std::vector<std::string> songs;  // absolute paths: the song given to play, or the demo songs
  // Start the chosen song at once, one time for the session (headless runs
  // and the autopilot have nobody to press "Play"). Shared so the flag
  // survives the scene being built again after a run.
  std::shared_ptr<bool> autoPlayPending = std::make_shared<bool>(false);
};

// Scene 0 until the main menu exists. Also makes, once for the engine, the
// music player object every later scene finds (named and tagged
// "MusicPlayer", kept across loads: the shared audio source, the live band
// levels, the music loader) and resolves the global references from it.
// Values: MenuSceneData.h.
void buildMenuStandInScene(platform::Scene& scene, const MenuStandInSettings& settings);

}  // namespace beatclimb::menu
