/*
 * Passes one contact event to the behaviours on one collider's object. It first takes a snapshot
 * of them as handles, then calls the callback that matches the kind, looking each handle up again
 * just before its turn. A pair therefore needs two calls, one per side.
 */
#include "platform/physics/detail/ContactDelivery.h"

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

namespace platform {

void ContactDelivery::deliver(Kind kind, Collider& own, Collider& other, Vector2 point, Vector2 normal,
                              bool hasPoint) {
  GameObject& object = own.gameObject();
  // Tested once, before any callback; later destruction is caught per behaviour in the loop.
  if (object.isDestroying()) return;
  // Handles: a callback may destroy (or, during end-of-frame destruction,
  // retire) the next behaviour of the list.
  std::vector<Handle<Behaviour>> targets;
  for (Behaviour* b : object.getComponents<Behaviour>()) targets.emplace_back(b);
  const Collision collision(own, other, point, normal, hasPoint);
  for (const Handle<Behaviour>& h : targets) {
    Behaviour* b = h.get();
    if (!b || b->isDestroying()) continue;
    switch (kind) {
      case Kind::CollisionEnter: b->onCollisionEnter(collision); break;
      case Kind::CollisionStay: b->onCollisionStay(collision); break;
      case Kind::CollisionExit: b->onCollisionExit(collision); break;
      case Kind::TriggerEnter: b->onTriggerEnter(other); break;
      // Trigger callbacks get only the other collider; point and normal go unused.
      case Kind::TriggerExit: b->onTriggerExit(other); break;
    }
  }
}

}  // namespace platform
