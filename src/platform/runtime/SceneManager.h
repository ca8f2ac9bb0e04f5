#pragma once

#include <functional>
#include <map>
#include <optional>

namespace platform {

class Scene;
class World;

// Scenes by index (the game uses 0 main menu, 1 loading screen, 2 game),
// each made by a builder function that fills a fresh Scene.
//
// loadScene only requests: the load happens at the end of the frame, after
// the deferred destroys. It destroys every object of the active scene except
// those kept with dontDestroyOnLoad (with the usual onDisable/onDestroy),
// drops its templates, then runs the builder and wakes what it made. A second
// request in the same frame replaces the first.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(World& world) : world_(&world) {}

  void registerScene(int index, Builder build);
  bool hasScene(int index) const { return builders_.count(index) != 0; }

  // False (and logged, nothing scheduled) when no builder has this index.
  bool loadScene(int index);
  bool loadPending() const { return pending_.has_value(); }
  int activeSceneIndex() const;

  // Loads at once, for start-up and tests; never from inside a callback.
  bool loadSceneNow(int index);

 private:
  void load(int index);

 public:

  // Engine use: performs the requested load, if any; true when it loaded.
  bool applyPendingLoad();
  void setFrameRunning(bool running) { frameRunning_ = running; }
  // Called after every load, with the new scene built and woken.
  void setLoadedCallback(std::function<void(Scene&)> loaded) { loaded_ = std::move(loaded); }

 private:
  World* world_;
  std::map<int, Builder> builders_;
  std::optional<int> pending_;
  std::function<void(Scene&)> loaded_;
  bool frameRunning_ = false;
};

}  // namespace platform
