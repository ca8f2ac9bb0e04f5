/*
 * Owns the active and persistent scenes, searches their trees and carries out destruction. Destroy
 * requests are queued as handles and worked off by processDestroys, which runs callbacks through
 * lifecycle_ before deleting anything. Loading a scene first empties the active one the same way,
 * then builds its successor. Handles are used throughout because callbacks can end other objects
 * while a list is being walked.
 */
#include "platform/runtime/World.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/detail/TreeCloner.h"

namespace platform {

namespace {

// onDestroy callbacks may destroy more objects; those are handled in further
// rounds of the same end of frame, up to this many (a chain longer than that
// is a loop and finishes in later frames).
constexpr int kMaxDestroyRounds = 16;

// Walks depth first with an explicit stack, parents before their children, and stops at the first
// match when firstOnly is set.
template <class Match>
void collectMatching(const std::vector<std::unique_ptr<GameObject>>& roots, const Match& match, bool firstOnly,
                     std::vector<GameObject*>& out) {
  std::vector<GameObject*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // An inactive or dying object hides its whole subtree.
    if (!o->activeSelf() || o->isDestroying()) continue;
    if (match(*o)) {
      out.push_back(o);
      if (firstOnly) return;
    }
    // Pushed last to first, so child 0 is popped first and its subtree is finished before child 1.
    for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(&o->child(i));
  }
}

void collectSubtree(GameObject& o, std::vector<Handle<Component>>& out) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) out.emplace_back(o.componentAt(i));
  for (std::size_t i = 0; i < o.childCount(); ++i) collectSubtree(o.child(i), out);
}

}  // namespace

// The active scene starts out empty rather than null, so createObject and the searches work before
// the first load.
World::World(Engine& engine, const std::vector<Subsystem*>& observers)
    : engine_(&engine),
      lifecycle_(observers),
      persistent_(*this, kPersistentSceneIndex),
      active_(std::make_unique<Scene>(*this, kNoScene)) {}

// Done in the destructor body, while lifecycle_ and both scenes still exist for the callbacks.
World::~World() { destroyEverything(); }

GameObject& World::createObject(std::string name, GameObject* parent) {
  return active_->createObject(std::move(name), parent);
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  assert((!parent || parent->world() == this) && "World: instantiate under a template or another world");
  if (parent && parent->world() != this) parent = nullptr;
  return TreeCloner::copy(original, *this, parent ? parent->scene() : *active_, parent);
}

// Only marks and queues the object. The mark hides it and its subtree from searches at once, and
// makes a repeated request harmless.
void World::destroy(GameObject& object) {
  assert(object.world() == this && "World: object of another world or a template");
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingObjects_.emplace_back(object);
}

void World::destroy(Component& component) {
  assert(component.isAttached() && component.gameObject().world() == this && "World: component of a template");
  if (component.destroyRequested_ || !component.isAttached() || component.gameObject().world() != this) return;
  component.destroyRequested_ = true;
  pendingComponents_.emplace_back(component);
}

void World::dontDestroyOnLoad(GameObject& object) {
  // Scenes own roots only, so calling this on a child moves the whole tree it belongs to.
  GameObject& root = object.root();
  if (root.world() != this || &root.scene() == &persistent_) return;
  std::unique_ptr<GameObject> taken = root.takeFromOwner();
  root.setSceneRecursive(persistent_);
  persistent_.roots_.push_back(std::move(taken));
}

// The persistent scene is searched only when the active one has no match, so an active object wins
// over a persistent one of the same name.
GameObject* World::find(std::string_view name) const {
  std::vector<GameObject*> found;
  auto match = [name](const GameObject& o) { return o.name() == name; };
  collectMatching(active_->roots_, match, true, found);
  if (found.empty()) collectMatching(persistent_.roots_, match, true, found);
  return found.empty() ? nullptr : found.front();
}

GameObject* World::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto match = [tag](const GameObject& o) { return o.compareTag(tag); };
  collectMatching(active_->roots_, match, true, found);
  if (found.empty()) collectMatching(persistent_.roots_, match, true, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto match = [tag](const GameObject& o) { return o.compareTag(tag); };
  collectMatching(active_->roots_, match, false, found);
  collectMatching(persistent_.roots_, match, false, found);
  return found;
}

void World::destroyNow(GameObject& object) {
  ObjectRef ref(object);
  object.destroyRequested_ = true;
  // Callbacks of the dying tree may add components or children to it; they
  // get their callbacks in a further pass before anything is deleted.
  for (;;) {
    std::vector<Handle<Component>> components;
    collectSubtree(object, components);
    if (lifecycle_.retire(components) == 0) break;
  }
  // Detaches the tree from its owner before deleting it. The handle check skips this if the object
  // is already gone.
  if (ref.get()) object.takeFromOwner().reset();
}

void World::processDestroys() {
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (pendingObjects_.empty() && pendingComponents_.empty()) break;
    // Moving the queues out lets callbacks queue new requests without disturbing these loops; the
    // next round picks them up.
    std::vector<Handle<Component>> components = std::move(pendingComponents_);
    std::vector<ObjectRef> objects = std::move(pendingObjects_);
    pendingComponents_.clear();
    pendingObjects_.clear();
    for (const Handle<Component>& h : components) {
      Component* c = h.get();
      if (!c || c->gameObject().isDestroying()) continue;  // goes with its object
      lifecycle_.retire({h});
      // Resolved again because callbacks have run since the first lookup and the old pointer may
      // be stale.
      if ((c = h.get())) {
        auto& list = c->gameObject().components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      }
    }
    for (const ObjectRef& h : objects)
      if (GameObject* o = h.get()) destroyNow(*o);
  }
  if (!pendingObjects_.empty() || !pendingComponents_.empty())
    Log::warning("runtime: destroy callbacks keep destroying; the rest waits for the next frame");
  lifecycle_.compact();
}

// Repeats because callbacks may add new roots to the scene while the old ones are dying.
void World::destroyRoots(Scene& scene) {
  for (int round = 0; round < kMaxDestroyRounds && !scene.roots_.empty(); ++round) {
    std::vector<ObjectRef> roots;
    for (const auto& r : scene.roots_) {
      // Every root is marked before any callback runs, so searches made from those callbacks find
      // none of them.
      r->destroyRequested_ = true;
      roots.emplace_back(*r);
    }
    for (const ObjectRef& h : roots)
      if (GameObject* o = h.get()) destroyNow(*o);
  }
}

void World::replaceActiveScene(int index, const std::function<void(Scene&)>& build) {
  destroyRoots(*active_);
  // Finishes requests queued by the callbacks above, or left from earlier, while the old scene is
  // still the active one.
  processDestroys();
  // The assignment deletes the old scene, and its templates with it.
  active_ = std::make_unique<Scene>(*this, index);
  // Must be in place before build runs; it lasts until this method returns, so it covers
  // everything the builder creates.
  Lifecycle::DeferScope defer(lifecycle_);
  build(*active_);
}

void World::destroyEverything() {
  destroyRoots(*active_);
  destroyRoots(persistent_);
  processDestroys();
  // Drops requests left over once the destroy rounds are used up, since no later frame will handle
  // them.
  pendingObjects_.clear();
  pendingComponents_.clear();
}

}  // namespace platform
