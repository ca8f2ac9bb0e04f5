/*
 * Flattens the original tree into a pre-order list with reserved ids, builds objects and cloned
 * components from that list, then attaches the components. The CloneRemap is open only for the
 * first two steps, while the DeferScope spans the whole copy.
 */
#include "platform/runtime/detail/TreeCloner.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/runtime/detail/CloneRemap.h"
#include "platform/runtime/detail/Lifecycle.h"

namespace platform {

namespace {

struct Planned {
  const GameObject* original;
  HandleId objectId;
  std::vector<HandleId> componentIds;
};

struct Staged {
  GameObject* copy;
  std::vector<std::pair<std::unique_ptr<Component>, HandleId>> components;
};

void plan(const GameObject& o, CloneRemap& remap, std::vector<Planned>& out) {
  Planned p{&o, HandleTable::reserve(), {}};
  remap.add(o.handleId(), p.objectId);
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const Component& c = o.componentAt(i);
    const HandleId id = HandleTable::reserve();
    if (c.isDestroying()) {
      // The id goes back, and an empty one takes its place so that componentIds stays aligned with
      // the component index: A, a dying B and C give {idA, empty, idC}.
      HandleTable::release(id);
      p.componentIds.push_back({});
      continue;
    }
    remap.add(c.handleId(), id);
    p.componentIds.push_back(id);
  }
  out.push_back(std::move(p));
  // A child being destroyed is left out with its whole subtree and gets no remap entry, so copied
  // handles to it keep pointing at the original.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (!o.child(i).isDestroying()) plan(o.child(i), remap, out);
}

}  // namespace

GameObject& TreeCloner::copy(const GameObject& original, World& world, Scene& scene, GameObject* parent) {
  Lifecycle::DeferScope defer(world.lifecycle());
  std::vector<Staged> staged;
  GameObject* root = nullptr;
  {
    CloneRemap remap;
    std::vector<Planned> planned;
    plan(original, remap, planned);
    // Pre-order: every original's parent was copied before it.
    std::unordered_map<const GameObject*, GameObject*> copies;
    for (const Planned& p : planned) {
      const GameObject& o = *p.original;
      auto copy = std::unique_ptr<GameObject>(new GameObject(o.name_, scene, &world, p.objectId));
      copy->tag_ = o.tag_;
      copy->layer_ = o.layer_;
      copy->active_ = o.active_;
      copy->transform_.copyLocalFrom(o.transform_);
      GameObject* raw = copy.get();
      // Only the top object goes where the caller asked. Its own parent was not copied, so looking
      // it up in copies would throw.
      if (&o == &original) {
        root = raw;
        copy->parent_ = parent;
        if (parent) {
          parent->children_.push_back(std::move(copy));
        } else {
          scene.roots_.push_back(std::move(copy));
        }
      } else {
        GameObject* copyParent = copies.at(o.parent_);
        copy->parent_ = copyParent;
        copyParent->children_.push_back(std::move(copy));
      }
      copies.emplace(&o, raw);

      Staged s{raw, {}};
      for (std::size_t i = 0; i < o.componentCount(); ++i) {
        if (!p.componentIds[i]) continue;
        std::unique_ptr<Component> c = o.componentAt(i).clone();
        if (c) {
          s.components.emplace_back(std::move(c), p.componentIds[i]);
        } else {
          // No component will take this id, so its reservation is given back.
          HandleTable::release(p.componentIds[i]);
        }
      }
      staged.push_back(std::move(s));
    }
  }
  // Attaching in plan order handles parents before their children, and each object's components in
  // their original order.
  for (Staged& s : staged)
    for (auto& [component, id] : s.components) s.copy->attach(std::move(component), id);
  // The defer scope closes as this returns, so the waiting awakes run before the caller gets the
  // reference, unless an outer scope is still open.
  return *root;
}

}  // namespace platform
