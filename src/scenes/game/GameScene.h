#pragma once

namespace platform {
class Scene;
}

namespace beatclimb::game {

inline constexpr const char* kLevelBuilderName = "LevelBuilder";  // the object with the LevelBuilder

// What the player's settings change in the scene.
struct GameSceneOptions {
  // Slower, softer pulses and fewer particles (kCalmMotion).
  bool calmVisuals = false;
};

// Scene 2: the song's level streamed between two walls, the character, the
// hazard below it, the run's screens, the fader, the popups and the bridge
// to the rewarded videos (the engine must have an ad service for videos to
// play). Needs the music player object with its Level, which the loading
// screen leaves; without it the builder goes back to the menu.
// Values: GameWorldData.h and GameUiData.h.
void buildGameScene(platform::Scene& scene, const GameSceneOptions& options = {});

}  // namespace beatclimb::game
