#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "menu/SongLibrary.h"

namespace platform {
class Scene;
}

namespace beatclimb::mainmenu {

// What the session gives the main menu.
struct MainMenuSettings {
  // Where the songs come from: the music folders (or the user's music
  // folder) and the demo songs, always listed first.
  SongLibrarySources songs;
  // The session's library of those songs, kept across the menu's visits so
  // that the folders are walked once; none: each visit walks them again.
  std::shared_ptr<SongLibrary> library;
  // Start a song at once, one time for the session: headless runs and the
  // autopilot have nobody to press "Play". It plays the first song listed.
  // Shared so that the flag outlives the scene, which is built again after a run.
  std::shared_ptr<bool> autoPlayPending = std::make_shared<bool>(false);
  // Nobody will read the tutorial a first start asks for (a headless run
  // that the autopilot does not play): the run goes on without it.
  bool skipTutorial = false;
  // The song shown on the first visit instead of one picked at random (a
  // file the game was opened with), once.
  std::shared_ptr<std::string> showAtStart = std::make_shared<std::string>();
  // Messages for the player on the first visit (a settings file that could
  // not be read), shown once.
  std::shared_ptr<std::vector<std::string>> notices = std::make_shared<std::vector<std::string>>();
  // The menu's random song picks, seeded by the session, kept across visits.
  std::shared_ptr<std::mt19937> songPicks = std::make_shared<std::mt19937>();
};

// Scene 0, the main menu. Also makes, once for the engine, the music player
// object every later scene finds (named and tagged "MusicPlayer", kept
// across loads: the shared audio source, the live band levels, the music
// loader) and resolves the global references from it. Values:
// MainMenuSceneData.h.
void buildMainMenuScene(platform::Scene& scene, const MainMenuSettings& settings);

}  // namespace beatclimb::mainmenu
