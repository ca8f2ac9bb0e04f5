#pragma once

namespace platform {

class GameObject;
class Scene;
class World;

// Copies an object tree for World::instantiate.
//
// The trap is references between the copied pieces: a component of the
// template that holds a handle to another piece of the template must, in the
// copy, hold a handle to the copied piece, which does not exist yet while the
// first component is being copied. So the copy happens in three passes:
// reserve a handle id for every copied object and component and open a
// CloneRemap from the original ids to the reserved ones; construct the copies
// (component copy constructors copy their handles through the remap); then,
// with the remap closed, attach the components, so that subsystems and awake
// see a finished tree.
class TreeCloner {
 public:
  static GameObject& copy(const GameObject& original, World& world, Scene& scene, GameObject* parent);
};

}  // namespace platform
