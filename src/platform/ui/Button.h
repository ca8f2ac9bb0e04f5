#pragma once

#include "platform/core/ListenerList.h"
#include "platform/render/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A clickable element. A click is a press and a release of the same pointer
// (mouse or finger) both on this button, with nothing that blocks pointers in
// front of it and without a drag in between; the UiSystem routes them. The
// click listeners run in the order they were added.
//
// The look follows the state through the target graphic's tint: normal,
// pressed while a pointer holds it, disabled while not interactable (its own
// flag or a CanvasGroup above). With no target set, the first graphic on the
// button's object is used.
class Button : public Component {
 public:
  ListenerList& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Its own flag and every CanvasGroup above it.
  bool isInteractable() const;

  void setTargetGraphic(Graphic* graphic) { target_ = graphic; }
  Graphic* targetGraphic() const;

  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Routing (UiSystem): a pointer went down on the button or left it.
  void setPressed(bool pressed);
  bool isPressed() const { return pressed_; }
  // Runs the click listeners if the button is interactable; false otherwise.
  bool click();

  // Brings the tint up to date (interactable state may change from above).
  void refreshLook();

 protected:
  void onEnable() override { refreshLook(); }
  void onDisable() override;

 private:
  ListenerList onClick_;
  Handle<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
