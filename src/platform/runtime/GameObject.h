#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/HandleTable.h"
#include "platform/runtime/Transform.h"

namespace platform {

class Scene;
class World;

// A world object: name, tag, layer, active flag, a Transform, ordered
// children and components. Objects are made by a Scene (createObject,
// createTemplate), by createChild, or copied with World::instantiate; the
// scene owns its root objects and each object owns its children and
// components. Hold other objects through ObjectRef.
//
// A template object (Scene::createTemplate) is inert: it belongs to no world,
// gets no callbacks and is never found; it only serves as the original for
// instantiate.
class GameObject {
 public:
  static constexpr int kLayerCount = 32;

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0 to 31

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const;
  GameObject& root();
  // Moves the object under parent (nullptr: a root of its scene), as its
  // last child. worldPositionStays keeps its world pose, else its local one.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  GameObject& createChild(std::string name);

  Scene& scene() const { return *scene_; }
  World* world() const { return world_; }  // nullptr for templates
  bool isTemplate() const { return world_ == nullptr; }

  HandleId handleId() const { return id_; }

  // Destroys the object and its children at the end of the frame. From now
  // on they get no callbacks and are not found by name or tag.
  void destroy();
  bool isDestroying() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent: T must derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    if constexpr (std::is_copy_constructible_v<T>) component->cloneFn_ = &Component::copyAs<T>;
    attach(std::move(component), HandleTable::allocate(nullptr));
    return result;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyRequested_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    collect(found);
    return found;
  }

  // This object first, then its children depth first; inactive objects are
  // skipped unless includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive);
    return found;
  }

  // This object first, then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t index) const { return *components_.at(index); }

  // The first active object of the running engine with this name or tag
  // (objects being destroyed do not count), or nullptr.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  friend class World;
  friend class TreeCloner;
  friend class Lifecycle;

  GameObject(std::string name, Scene& scene, World* world, HandleId id);

  void attach(std::unique_ptr<Component> component, HandleId id);
  std::unique_ptr<GameObject> takeFromOwner();
  void setSceneRecursive(Scene& scene);
  bool isDescendantOf(const GameObject& other) const;

  template <class T>
  void collect(std::vector<T*>& found) const {
    for (const auto& c : components_)
      if (!c->destroyRequested_)
        if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    collect(found);
    for (const auto& child : children_) child->collectInChildren(found, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_;
  World* world_;
  HandleId id_;
};

}  // namespace platform
