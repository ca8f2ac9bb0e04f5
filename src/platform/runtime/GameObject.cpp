/*
 * Keeps objects in a tree where one list owns each node: its parent's children, or its scene's
 * roots or templates. Reparenting moves that ownership, then brings scene pointers, transform and
 * activation into line. Active and destroying state are found by walking up the parents, so a
 * change on one object counts for its whole subtree at once. Objects without a world are templates
 * and skip the lifecycle calls.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/runtime/detail/Lifecycle.h"

namespace platform {

namespace {

// With no current engine this is null, and the static lookups below then find nothing.
World* currentWorld() {
  Engine* engine = Engine::current();
  return engine ? &engine->world() : nullptr;
}

std::unique_ptr<GameObject> extract(std::vector<std::unique_ptr<GameObject>>& list, const GameObject* target) {
  auto it = std::find_if(list.begin(), list.end(), [target](const auto& p) { return p.get() == target; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  // Erasing shifts later entries down, so the remaining siblings keep their order.
  list.erase(it);
  return taken;
}

}  // namespace

GameObject::GameObject(std::string name, Scene& scene, World* world, HandleId id)
    : name_(std::move(name)), transform_(*this), scene_(&scene), world_(world), id_(id) {
  HandleTable::bind(id_, this);
}

GameObject::~GameObject() {
  // Children first, so that no child ever sees a half-destroyed parent.
  children_.clear();
  components_.clear();
  HandleTable::release(id_);
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < kLayerCount && "GameObject: layer out of 0..31");
  // Release builds drop the assert; a bad layer then leaves the old one in place.
  if (layer < 0 || layer >= kLayerCount) return;
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  // Under an inactive parent the flag can flip while the effective state stays false, and then no
  // callbacks are due.
  if (world_ && was != activeInHierarchy()) world_->lifecycle().activationChanged(*this);
}

GameObject& GameObject::child(std::size_t index) const {
  assert(index < children_.size() && "GameObject: child index out of range");
  return *children_.at(index);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

// Searches by the current parent_, so it must run before parent_ is changed. The caller becomes
// the sole owner.
std::unique_ptr<GameObject> GameObject::takeFromOwner() {
  if (parent_) return extract(parent_->children_, this);
  if (auto taken = extract(scene_->roots_, this)) return taken;
  return extract(scene_->templates_, this);
}

void GameObject::setSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(parent != this && !(parent && parent->isDescendantOf(*this)) && "GameObject: parent loop");
  assert((!parent || parent->world_ == world_) && "GameObject: cannot mix template and live objects");
  // Repeats the asserts for release builds: a loop would make every walk up the parents endless.
  if (parent == this || (parent && (parent->isDescendantOf(*this) || parent->world_ != world_))) return;

  // Pose and active state are read while the old parent is still set, to compare with or restore
  // after the move.
  const bool wasActive = activeInHierarchy();
  const Vector3 position = transform_.position();
  const float rotation = transform_.rotation();
  const Vector3 scale = transform_.lossyScale();

  // From here until the push_back below, self alone keeps this object alive.
  std::unique_ptr<GameObject> self = takeFromOwner();
  assert(self && "GameObject: not found in its owner");
  parent_ = parent;
  if (parent) {
    setSceneRecursive(*parent->scene_);
    parent->children_.push_back(std::move(self));
  } else if (!world_) {
    scene_->templates_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }

  if (worldPositionStays) {
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    const Vector3 p = parent ? parent->transform_.lossyScale() : Vector3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of 0 would
    // divide by zero, so the world value is used as it is.
    auto ratio = [](float world, float parentScale) { return parentScale == 0 ? world : world / parentScale; };
    transform_.setLocalScale({ratio(scale.x, p.x), ratio(scale.y, p.y), ratio(scale.z, p.z)});
  }
  transform_.touch();
  if (world_ && wasActive != activeInHierarchy()) world_->lifecycle().activationChanged(*this);
}

GameObject& GameObject::createChild(std::string name) {
  // The constructor is private, so make_unique cannot call it. The child takes this object's
  // world, so a template's child is a template too.
  std::unique_ptr<GameObject> child(new GameObject(std::move(name), *scene_, world_, HandleTable::reserve()));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void GameObject::destroy() {
  if (world_) world_->destroy(*this);
}

bool GameObject::isDestroying() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyRequested_) return true;
  return false;
}

void GameObject::attach(std::unique_ptr<Component> component, HandleId id) {
  Component& c = *component;
  c.owner_ = this;
  c.id_ = id;
  HandleTable::bind(id, &c);
  components_.push_back(std::move(component));
  // Comes last because the lifecycle may run callbacks that need the owner and handle already set.
  if (world_) world_->lifecycle().attached(c);
}

GameObject* GameObject::find(std::string_view name) {
  World* world = currentWorld();
  return world ? world->find(name) : nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  World* world = currentWorld();
  return world ? world->findWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  World* world = currentWorld();
  return world ? world->findGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace platform
