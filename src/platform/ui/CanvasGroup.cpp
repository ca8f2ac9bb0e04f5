/*
 * Answers what the groups above an object add up to by walking from the object itself to the root
 * at every call, so nothing is cached and changes count at once. Disabled groups are skipped.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/runtime/GameObject.h"

namespace platform {

float CanvasGroup::alphaAt(const GameObject& object) {
  // Groups of 0.5 and 0.4 give 0.2; no group leaves 1.
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled()) alpha *= g->alpha_;
  return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable_) return false;
  return true;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts_) return false;
  return true;
}

}  // namespace platform
