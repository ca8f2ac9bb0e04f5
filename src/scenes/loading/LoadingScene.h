#pragma once

namespace platform {
class Scene;
}

namespace beatclimb::loading {

inline constexpr const char* kLoadingScreenName = "LoadingScreen";  // the object with the LoadingScreen

// Scene 1: the loading screen of the song References::songs[songIndex].
// Values: LoadingSceneData.h.
void buildLoadingScene(platform::Scene& scene);

}  // namespace beatclimb::loading
