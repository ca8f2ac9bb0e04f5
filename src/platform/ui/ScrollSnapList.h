#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace platform {

class GameObject;
class RectTransform;

enum class ScrollAxis { Horizontal, Vertical };

// A list of equally spaced panels (song buttons) that scrolls by drag or
// wheel and always comes to rest with one panel centred in the list's own
// rectangle. Panels hang under a content object ("Content", made on awake or on the first addPanel
// when none is set) that the list moves; give the list's object a RectMask
// to clip the panels outside the view.
//
// Vertical lists run downwards (panel 0 at the top), horizontal ones to the
// right. A drag moves the content with the pointer and snaps to the panel
// nearest to where it was let go; each wheel notch moves one panel (rolling
// away from the user goes back towards panel 0). Snapping eases towards its
// goal, covering 1 - e^(-snapSpeed t) of the way in t seconds, and lands
// exactly on the panel once within half a canvas unit.
class ScrollSnapList : public Behaviour {
 public:
  ScrollAxis axis = ScrollAxis::Vertical;
  float spacing = 200;    // canvas units between panel centres
  float snapSpeed = 12;   // 1/s

  // A copy of original at the back of the list; the copy's RectTransform (if
  // it has one) is centred on its slot.
  GameObject& addPanel(const GameObject& original);
  // Scrolls to panel index (clamped to the list); nothing for an empty list.
  void goToPanel(int index);
  // The panel the list rests on or is moving to; while dragged, the one
  // nearest to the view's centre. 0 for an empty list.
  int currentPanel() const;
  std::size_t panelCount() const;
  GameObject* panel(std::size_t index) const;
  bool isSnapping() const { return snapping_; }
  bool isDragging() const { return dragging_; }

  void setContent(RectTransform* content) { content_ = content; }
  RectTransform* content() const { return content_.get(); }
  // The content's position, in canvas units along the axis, at which panel
  // index sits in the centre.
  float restingPosition(int index) const;
  float contentPosition() const;

  // Pointer routing (UiSystem); positions in screen pixels.
  void beginDrag(Vector2 screenPosition);
  void drag(Vector2 screenPosition);
  void endDrag();
  void scrollWheel(Vector2 notches);

 protected:
  void awake() override;
  void update() override;

 private:
  void ensureContent();
  int nearestPanel(float position) const;
  void setContentPosition(float position);
  Vector2 slotOffset(std::size_t index) const;
  float screenPixelsPerUnit() const;

  Handle<RectTransform> content_;
  std::vector<ObjectRef> panels_;
  int target_ = 0;
  bool snapping_ = false;
  bool dragging_ = false;
  float dragStartContent_ = 0;
  Vector2 dragStartPointer_;
  float wheelRest_ = 0;  // fractions of a notch not yet turned into a move
};

}  // namespace platform
