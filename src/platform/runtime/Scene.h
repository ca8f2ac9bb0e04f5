#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class World;

// The objects of one loaded scene, and the templates its builder made. A
// scene owns its root objects (each owns its children) and its templates;
// they all go when the next scene is loaded, except the objects moved to the
// persistent scene with World::dontDestroyOnLoad.
//
// Scene builders (registered with SceneManager::registerScene) get the new
// scene and fill it:
//
//   void buildGame(platform::Scene& scene) {
//     auto& gem = scene.createTemplate("Gem");
//     gem.addComponent<PointCollision>();
//     auto& builder = scene.createObject("LevelBuilder").addComponent<LevelBuilder>();
//     builder.gemTemplate = gem;  // an ObjectRef
//   }
//
// awake and onEnable of everything a builder creates run after the builder
// returns, in creation order, so a builder may set fields after addComponent
// and an awake may find any object of the scene.
class Scene {
 public:
  Scene(World& world, int index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int index() const { return index_; }
  World& world() const { return *world_; }

  // A live object, as a root of this scene or as the last child of parent.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // An inert original for World::instantiate; lives as long as the scene.
  GameObject& createTemplate(std::string name);

  std::size_t rootCount() const { return roots_.size(); }
  GameObject& root(std::size_t index) const;
  std::size_t templateCount() const { return templates_.size(); }

 private:
  friend class GameObject;
  friend class World;
  friend class TreeCloner;

  World* world_;
  int index_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace platform
