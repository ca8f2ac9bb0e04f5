/*
 * Maps scene indexes to builders and uses them to replace the world's active scene. A normal
 * request only stores an index, which applyPendingLoad consumes later, while loadSceneNow skips
 * that wait. Both paths end in load, which reports the finished scene to the callback.
 */
#include "platform/runtime/SceneManager.h"

#include <cassert>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/World.h"

namespace platform {

void SceneManager::registerScene(int index, Builder build) { builders_[index] = std::move(build); }

bool SceneManager::loadScene(int index) {
  if (!hasScene(index)) {
    Log::error("runtime: no scene registered with index " + std::to_string(index));
    return false;
  }
  pending_ = index;
  return true;
}

int SceneManager::activeSceneIndex() const { return world_->activeScene().index(); }

bool SceneManager::loadSceneNow(int index) {
  assert(!frameRunning_ && "SceneManager: loadSceneNow inside a frame; use loadScene");
  if (!hasScene(index)) {
    Log::error("runtime: no scene registered with index " + std::to_string(index));
    return false;
  }
  // An earlier request would otherwise replace this scene at the next applyPendingLoad.
  pending_.reset();
  load(index);
  return true;
}

bool SceneManager::applyPendingLoad() {
  if (!pending_) return false;
  const int index = *pending_;
  // Cleared before loading, so a loadScene call made by a callback or the builder survives as the
  // next request.
  pending_.reset();
  load(index);
  return true;
}

void SceneManager::load(int index) {
  // A copy: the builder may register scenes.
  const Builder build = builders_.at(index);
  world_->replaceActiveScene(index, build);
  if (loaded_) loaded_(world_->activeScene());
}

}  // namespace platform
