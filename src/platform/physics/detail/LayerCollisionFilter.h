#pragma once

#include <array>
#include <cstdint>

#include <box2d/b2_world_callbacks.h>

namespace platform {

class Collider;

// The layer collision matrix: which object layers (0 to 31) meet. Every
// pair meets until told otherwise. Box2D asks it for every new pair of
// shapes; the layer it reads is the one the physics body last saw on the
// collider's object (PhysicsBody refilters when an object changes layer).
// Internal to the physics layer.
class LayerCollisionFilter : public b2ContactFilter {
 public:
  LayerCollisionFilter() { masks_.fill(~std::uint32_t{0}); }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);

 private:
  std::array<std::uint32_t, 32> masks_;
};

}  // namespace platform
