/*
 * Answers Box2D's question whether two fixtures may meet, using one 32-bit mask per layer in which
 * bit b of masks_[a] means that a meets b.
 */
#include "platform/physics/detail/LayerCollisionFilter.h"

#include <cassert>

#include <box2d/b2_fixture.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/PhysicsBody.h"

namespace platform {

namespace {

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

bool LayerCollisionFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return layersCollide(PhysicsBody::filterLayerOf(*a), PhysicsBody::filterLayerOf(*b));
}

bool LayerCollisionFilter::layersCollide(int a, int b) const {
  // Layers outside the matrix collide with everything, and are never used as an index or shift.
  if (!validLayer(a) || !validLayer(b)) return true;
  return (masks_[a] >> b) & 1u;
}

void LayerCollisionFilter::setLayersCollide(int a, int b, bool collide) {
  assert(validLayer(a) && validLayer(b) && "physics: layer out of 0..31");
  if (!validLayer(a) || !validLayer(b)) return;
  // Both masks change together, so argument order never matters: separating 3 and 5 clears bit 5
  // of masks_[3] and bit 3 of masks_[5].
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (collide) {
    masks_[a] |= bitB;
    masks_[b] |= bitA;
  } else {
    masks_[a] &= ~bitB;
    masks_[b] &= ~bitA;
  }
}

}  // namespace platform
