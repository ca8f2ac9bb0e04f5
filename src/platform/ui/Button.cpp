/*
 * Keeps a button's pressed and interactable flags and turns them into a tint on its graphic; every
 * change of a flag ends in refreshLook.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Otherwise the button would still look pressed when switched on again.
  if (!on) pressed_ = false;
  refreshLook();
}

bool Button::isInteractable() const {
  return interactable_ && isAttached() && CanvasGroup::interactableAt(gameObject());
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return isAttached() ? gameObject().getComponent<Graphic>() : nullptr;
}

void Button::setPressed(bool pressed) {
  pressed_ = pressed;
  refreshLook();
}

bool Button::click() {
  // A refused click runs no listeners, and the false tells the caller so.
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  onClick_.invoke();
  return true;
}

void Button::refreshLook() {
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled takes precedence over pressed.
  g->setStateTint(!isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::onDisable() { setPressed(false); }

}  // namespace platform
