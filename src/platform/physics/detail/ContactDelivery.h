#pragma once

#include "platform/runtime/Vector2.h"

namespace platform {

class Collider;

// Calls one contact callback on every behaviour of own's object, disabled
// ones included (so that a disabled behaviour can enable itself on contact).
// Behaviours being destroyed, and every behaviour of an object being
// destroyed, are skipped. Internal to the physics layer.
class ContactDelivery {
 public:
  enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

  static void deliver(Kind kind, Collider& own, Collider& other, Vector2 point = {}, Vector2 normal = {},
                      bool hasPoint = false);
};

}  // namespace platform
