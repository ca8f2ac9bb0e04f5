#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/detail/Lifecycle.h"

namespace platform {

class Component;
class Engine;
class GameObject;

// Owns every live object through two scenes: the active one (replaced on
// each scene load) and the persistent one (objects kept with
// dontDestroyOnLoad). Creation, copying from templates, finding and deferred
// destruction go through here; callbacks go through its Lifecycle.
class World {
 public:
  static constexpr int kPersistentSceneIndex = -1;
  static constexpr int kNoScene = -2;  // index of the empty scene before the first load

  World(Engine& engine, const std::vector<Subsystem*>& observers);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }
  Lifecycle& lifecycle() { return lifecycle_; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return persistent_; }

  // A root of the active scene, or the last child of parent.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  // Copies original (a template or a live object) with its components and
  // children: a root of the active scene, or the last child of parent, with
  // original's local pose either way. Handles inside the copied components
  // that point into the original point at the copies. awake and onEnable run
  // for the whole copy once it is complete (if it is active).
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);

  // Deferred to the end of the frame; destroying twice is harmless.
  void destroy(GameObject& object);
  void destroy(Component& component);

  // Keeps the object's root, with everything under it, across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // Active objects only, objects being destroyed excluded; the active scene
  // is searched before the persistent one, each depth first in child order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;

  // Frame-loop steps (Engine).
  void processDestroys();
  void replaceActiveScene(int index, const std::function<void(Scene&)>& build);
  void destroyEverything();

 private:
  void destroyNow(GameObject& object);
  void destroyRoots(Scene& scene);

  Engine* engine_;
  Lifecycle lifecycle_;
  Scene persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<ObjectRef> pendingObjects_;
  std::vector<Handle<Component>> pendingComponents_;
};

}  // namespace platform
