#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class GameObject;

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
//
// A virtual list is for lists too long to make a panel for every entry (a
// library of ten thousand songs): it holds a number of slots, and only the
// slots in view, plus a margin on either side, have panels. The panels are
// copies of one template, made when first needed and handed from slot to
// slot as the list scrolls; bind(slot, panel) dresses a panel each time it
// takes a slot. Dragging, the wheel and snapping work on slots as they do on
// panels, and the number of slots can grow while the list is shown.
//
//   list.makeVirtual(rowTemplate, [](std::size_t slot, GameObject& row) { ... }, 2);
//   list.setCount(songs.size());   // again whenever it changes
class ScrollSnapList : public Behaviour {
 public:
  ScrollAxis axis = ScrollAxis::Vertical;
  float spacing = 200;    // canvas units between panel centres
  float snapSpeed = 12;   // 1/s

  using BindPanel = std::function<void(std::size_t slot, GameObject& panel)>;

  // A copy of original at the back of the list; the copy's RectTransform (if
  // it has one) is centred on its slot. Not for a virtual list.
  GameObject& addPanel(const GameObject& original);

  // Makes the list virtual (see above), with no slots yet. margin: slots
  // beyond each edge of the view that keep their panels, so that a short
  // scroll shows rows that are dressed already.
  void makeVirtual(const GameObject& original, BindPanel bind, int margin = 2);
  bool isVirtual() const { return virtual_; }
  // The number of slots; panels are given to the slots in view at once.
  void setCount(std::size_t count);
  // Dresses the panel of a slot again (its content changed); nothing for a
  // slot out of view.
  void rebind(std::size_t slot);
  void rebindAll();
  // The slot a panel of this list shows, if it shows one.
  std::optional<std::size_t> slotOf(const GameObject& panel) const;
  // Panel objects a virtual list has made so far (in view and spare).
  std::size_t madePanelCount() const { return shown_.size() + spare_.size(); }
  // Scrolls to panel index (clamped to the list); nothing for an empty list.
  void goToPanel(int index);
  // The panel the list rests on or is moving to; while dragged, the one
  // nearest to the view's centre. 0 for an empty list.
  int currentPanel() const;
  // Panels, or slots of a virtual list.
  std::size_t panelCount() const;
  // The panel of index; for a virtual list, the panel showing that slot, or
  // nullptr when it is out of view.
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
  void snapStep();
  int nearestPanel(float position) const;
  void setContentPosition(float position);
  Vector2 slotOffset(std::size_t index) const;
  float screenPixelsPerUnit() const;
  // Virtual lists: the slots that should have panels now, [first, last).
  std::pair<std::size_t, std::size_t> slotsInView() const;
  void refreshVirtual();
  GameObject& takeSparePanel();

  Handle<RectTransform> content_;
  std::vector<ObjectRef> panels_;
  int target_ = 0;
  bool snapping_ = false;
  bool dragging_ = false;
  float dragStartContent_ = 0;
  Vector2 dragStartPointer_;
  float wheelRest_ = 0;  // fractions of a notch not yet turned into a move

  bool virtual_ = false;
  ObjectRef template_;
  BindPanel bind_;
  int margin_ = 2;
  std::size_t count_ = 0;
  std::vector<std::pair<std::size_t, ObjectRef>> shown_;  // slot and its panel
  std::vector<ObjectRef> spare_;                           // inactive panels
};

}  // namespace platform
