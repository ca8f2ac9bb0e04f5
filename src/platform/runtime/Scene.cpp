#include "platform/runtime/Scene.h"

#include <cassert>

#include "platform/runtime/GameObject.h"

namespace platform {

Scene::Scene(World& world, int index) : world_(&world), index_(index) {}

// Whatever is left here gets no callbacks: World runs the destroy callbacks
// of live objects before it drops a scene.
Scene::~Scene() {
  roots_.clear();
  templates_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  if (parent) {
    assert(parent->world() == world_ && "Scene: parent is a template or of another world");
    return parent->createChild(std::move(name));
  }
  roots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, world_, HandleTable::reserve())));
  return *roots_.back();
}

GameObject& Scene::createTemplate(std::string name) {
  templates_.push_back(
      std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, nullptr, HandleTable::reserve())));
  return *templates_.back();
}

GameObject& Scene::root(std::size_t index) const {
  assert(index < roots_.size() && "Scene: root index out of range");
  return *roots_.at(index);
}

}  // namespace platform
