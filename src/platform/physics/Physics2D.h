#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/runtime/Vector2.h"

namespace platform {

class Collider;

// Queries and settings of the running physics world (PhysicsWorld2D::current),
// for game code. Without a physics world the queries find nothing and the
// settings are ignored (logged).
//
// Layer masks have bit n set for layer n; a collider is found when the bit of
// its object's layer is set. A ray that starts inside a shape does not find
// that shape. Triggers are found like any other collider unless the world's
// setting (setQueriesHitTriggers) or the query's own QueryTriggers says
// otherwise; layer masks alone cannot keep a trigger out when it shares a
// layer with what the ray must hit.
class Physics2D {
 public:
  static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  static constexpr std::uint32_t layerBit(int layer) { return std::uint32_t{1} << layer; }

  // The closest shape along the ray within distance (world units; infinity
  // reaches across the whole course), or nothing. direction need not be unit
  // length; a zero direction finds nothing.
  static std::optional<RaycastHit2D> raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                             std::uint32_t layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::UseSetting);
  // A collider whose shape contains the point, or nullptr.
  static Collider* overlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers,
                                QueryTriggers triggers = QueryTriggers::UseSetting);

  // Whether queries that leave it to the setting find triggers; true until
  // set. Kept by the physics world, so it goes with the engine.
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);

  static Vector2 gravity();
  static void setGravity(Vector2 gravity);

  // The layer collision matrix; every pair of layers collides by default.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace platform
