#include "world/PointCollision.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "run/LevelMenuHandler.h"

namespace beatclimb {

LevelMenuHandler* PointCollision::resolveLevelMenu() {
  // Looked up when first needed and again while missing (the run
  // controller's canvas may not be active yet when the first gems go up).
  if (!levelMenu)
    if (platform::GameObject* canvas = platform::GameObject::find("LevelCanvas"))
      levelMenu = canvas->getComponent<LevelMenuHandler>();
  return levelMenu.get();
}

void PointCollision::start() { resolveLevelMenu(); }

void PointCollision::onEnable() {
  // A gem reused within its 2 s after a burst: the routine that would have
  // shown it again died with the deactivation, so it is put back here.
  if (respawn_) stopRoutine(respawn_);
  respawn_ = 0;
  if (auto* c = collider.get()) c->setEnabled(true);

  const platform::Sprite& look = isNoteGem ? note : normal;
  const platform::Color color = isNoteGem ? noteColor : platform::Color::white();
  if (auto* r = renderer.get()) {
    r->setEnabled(true);
    r->setSprite(look);
    r->setColor(color);
  }
  if (auto* b = boom.get()) {
    b->setStartColor(color);
    b->setSprite(look);
  }
}

void PointCollision::fixedUpdate() {
  if (!isNoteGem) return;
  if (auto* r = renderer.get()) r->setColor(noteColor);
}

void PointCollision::onTriggerEnter(platform::Collider& other) {
  if (other.tag() != "Player") return;
  platform::BoxCollider2D* own = collider.get();
  // Collected already: a second enter in the same step (a second collider
  // of the character) must not count it twice.
  if (own && !own->enabled()) return;
  if (auto* b = boom.get()) b->play();
  if (auto* r = renderer.get()) r->setEnabled(false);
  if (own) own->setEnabled(false);
  if (LevelMenuHandler* menu = resolveLevelMenu()) {
    if (isNoteGem)
      ++menu->noteGems;
    else
      ++menu->gems;
  }
  respawn_ = startRoutine(respawn());
}

platform::Routine PointCollision::respawn() {
  co_await platform::waitSeconds(kRespawnDelay);
  if (auto* r = renderer.get()) r->setEnabled(true);
  if (auto* c = collider.get()) c->setEnabled(true);
  respawn_ = 0;
  gameObject().setActive(false);
}

}  // namespace beatclimb
