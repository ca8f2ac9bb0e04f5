#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Component.h"

namespace platform {

struct UiDrawContext;

// Anything the UI draws in its object's RectTransform: images and texts. A
// graphic with raycastTarget set (the default) catches pointers: it is what
// a press lands on, and it hides whatever lies behind it (so a panel with a
// background image blocks the buttons under it, even a fully transparent one).
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // The tint a button lays over its graphic (pressed, disabled looks);
  // multiplies the colour when drawn.
  Color stateTint() const { return tint_; }
  void setStateTint(Color tint) { tint_ = tint; }

  // The colour as drawn: colour, tint and the groups' alpha.
  Color drawColor(float groupAlpha) const;

  virtual void draw(const UiDrawContext& context) = 0;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace platform
