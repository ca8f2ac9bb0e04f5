/*
 * Recolours the sprite of whatever enters the trigger; an object without a sprite is ignored, and
 * nothing here restores the colour afterwards.
 */
#include "scenes/sandbox/TintTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb::sandbox {

void TintTrigger::onTriggerEnter(platform::Collider& other) {
  if (auto* sprite = other.gameObject().getComponent<platform::SpriteRenderer>()) sprite->setColor(tint);
}

}  // namespace beatclimb::sandbox
