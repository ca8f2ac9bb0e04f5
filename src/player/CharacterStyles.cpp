#include "player/CharacterStyles.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "player/PlayerController.h"
#include "storage/FileHandler.h"

namespace beatclimb {

void CharacterStyles::start() {
  const auto profile = FileHandler::LoadUserData();
  SetCharacterStyle(profile ? profile->charStyleSelected : 0);
}

void CharacterStyles::SetCharacterStyle(int id) {
  if (styles.empty()) return;
  // An id this build does not offer (a profile from a build with more
  // styles, or a damaged one) dresses the character in the default style
  // rather than leaving it without a collider.
  if (id < 0 || static_cast<std::size_t>(id) >= styles.size()) id = 0;
  const Style& style = styles[static_cast<std::size_t>(id)];
  PlayerController* p = player.get();
  if (p) {
    if (platform::SpriteRenderer* r = p->playerRenderer.get()) {
      r->setSprite(style.sprite);
      r->transform().setLocalRotation(style.spriteAngle);
    }
    if (platform::TrailRenderer* t = p->trail.get()) t->setWidthMultiplier(style.trailWidth);
    p->collisionPlacementOffset = style.collisionPlacementOffset;
    p->stretchAmount = style.stretchAmount;
  }
  // Only the chosen shape touches anything: the others are switched off
  // (first, in case two styles share a collider).
  for (const Style& other : styles)
    if (platform::Collider* c = other.collider.get(); c && &other != &style) c->setEnabled(false);
  if (platform::Collider* c = style.collider.get()) c->setEnabled(true);
}

}  // namespace beatclimb
