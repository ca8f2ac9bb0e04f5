/*
 * Scrolls a row or column of equally spaced panels by moving one content object and leaving the
 * panels at fixed offsets inside it. A drag writes the content's position directly; the wheel, the
 * end of a drag and goToPanel only choose a target, which update() then eases towards. In a
 * virtual list each move is followed by refreshVirtual, which works out the slots in view from
 * that position and passes panels between shown_ and spare_. makeVirtual has to come before
 * setCount, which does nothing on an ordinary list.
 */
#include "platform/ui/ScrollSnapList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kLandingDistance = 0.5f;  // canvas units: closer than this, the list lands exactly
}  // namespace

void ScrollSnapList::awake() { ensureContent(); }

void ScrollSnapList::ensureContent() {
  if (content_) return;
  GameObject& content = gameObject().createChild("Content");
  auto& rect = content.addComponent<RectTransform>();
  // Zero size puts the anchors of the panels on the content's pivot, so slot 0 sits exactly there
  // and content position 0 centres it.
  rect.setSizeDelta({0, 0});
  content_ = &rect;
}

GameObject& ScrollSnapList::addPanel(const GameObject& original) {
  assert(!virtual_ && "a virtual list makes its own panels");
  ensureContent();  // a scene builder may add panels before awake
  GameObject* parent = content_ ? &content_->gameObject() : &gameObject();
  GameObject& copy = world().instantiate(original, parent);
  panels_.push_back(copy);
  if (auto* rect = copy.getComponent<RectTransform>()) {
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition(slotOffset(panels_.size() - 1));
  }
  return copy;
}

std::size_t ScrollSnapList::panelCount() const { return virtual_ ? count_ : panels_.size(); }

GameObject* ScrollSnapList::panel(std::size_t index) const {
  if (virtual_) {
    for (const auto& [slot, ref] : shown_)
      if (slot == index) return ref.get();
    return nullptr;
  }
  return index < panels_.size() ? panels_[index].get() : nullptr;
}

void ScrollSnapList::makeVirtual(const GameObject& original, BindPanel bind, int margin) {
  assert(panels_.empty() && "a list with panels cannot become virtual");
  virtual_ = true;
  // Held by reference and copied whenever no spare panel is left, so the template has to outlive
  // the scrolling; without it refreshVirtual does nothing.
  template_ = const_cast<GameObject*>(&original);  // only ever copied from
  bind_ = std::move(bind);
  margin_ = std::max(margin, 0);
  ensureContent();
}

// Shrinking from 10 slots to 5 with target 9 moves the target to 4 and starts a snap. Slots that
// keep their panel are not bound again here, so changed entries need rebind or rebindAll.
void ScrollSnapList::setCount(std::size_t count) {
  if (!virtual_) return;
  count_ = count;
  if (count_ == 0) {
    target_ = 0;
  } else if (static_cast<std::size_t>(target_) >= count_) {
    target_ = static_cast<int>(count_) - 1;
    snapping_ = true;
  }
  refreshVirtual();
}

void ScrollSnapList::rebind(std::size_t slot) {
  // The callback runs while shown_ is being walked, so it must not call setCount or anything else
  // that refreshes the list.
  for (const auto& [s, ref] : shown_)
    if (s == slot)
      if (GameObject* p = ref.get(); p && bind_) bind_(slot, *p);
}

void ScrollSnapList::rebindAll() {
  for (const auto& [slot, ref] : shown_)
    if (GameObject* p = ref.get(); p && bind_) bind_(slot, *p);
}

std::optional<std::size_t> ScrollSnapList::slotOf(const GameObject& panel) const {
  if (!virtual_) {
    for (std::size_t i = 0; i < panels_.size(); ++i)
      if (panels_[i].get() == &panel) return i;
    return std::nullopt;
  }
  for (const auto& [slot, ref] : shown_)
    if (ref.get() == &panel) return slot;
  return std::nullopt;
}

// Turns the content position into a range of slots, last one excluded. A view of 1000 with spacing
// 200 and margin 2 gives half = 2.5 + 0.5 + 2 = 5; centred on slot 10 that is [6, 15), and on slot
// 0 it is [0, 5) after clamping.
std::pair<std::size_t, std::size_t> ScrollSnapList::slotsInView() const {
  if (count_ == 0 || spacing <= 0) return {0, 0};
  float extent = axis == ScrollAxis::Horizontal ? Canvas::kReferenceWidth : Canvas::kReferenceHeight;
  if (const auto* own = gameObject().getComponent<RectTransform>()) {
    const UiRect r = own->rect();
    extent = axis == ScrollAxis::Horizontal ? r.width : r.height;
  }
  const float position = contentPosition();
  const float centre = axis == ScrollAxis::Horizontal ? -position / spacing : position / spacing;
  // A slot has a panel while it lies less than half the view, plus the half
  // slot by which a row at the edge still shows, plus the margin, from the
  // slot at the centre.
  const float half = extent / 2 / spacing + 0.5f + static_cast<float>(margin_);
  const float slots = static_cast<float>(count_);
  // Floor plus one leaves out a slot lying exactly half away, as ceil does at the other end
  // through the excluded bound.
  const auto lo = static_cast<std::size_t>(std::clamp(std::floor(centre - half) + 1, 0.0f, slots));
  const auto hi = static_cast<std::size_t>(std::clamp(std::ceil(centre + half), 0.0f, slots));
  return {lo, std::max(lo, hi)};
}

// Reuses the most recently retired panel and drops references whose object is gone. The anchors
// are set only on a fresh copy; position and contents are left to refreshVirtual, since a spare
// still has those of its former slot.
GameObject& ScrollSnapList::takeSparePanel() {
  while (!spare_.empty()) {
    ObjectRef ref = spare_.back();
    spare_.pop_back();
    if (GameObject* p = ref.get()) {
      p->setActive(true);
      return *p;
    }
  }
  GameObject* parent = content_ ? &content_->gameObject() : &gameObject();
  GameObject& copy = world().instantiate(*template_, parent);
  if (auto* rect = copy.getComponent<RectTransform>()) rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  return copy;
}

void ScrollSnapList::refreshVirtual() {
  if (!virtual_ || !template_) return;
  const auto [first, last] = slotsInView();
  // Panels whose slot left the view become spare first, so that the slots
  // coming into view reuse them instead of making more.
  std::erase_if(shown_, [&](const std::pair<std::size_t, ObjectRef>& entry) {
    GameObject* p = entry.second.get();
    if (p && entry.first >= first && entry.first < last) return false;
    // An entry whose object is gone is erased without becoming spare, and the loop below gives its
    // slot another panel.
    if (p) {
      p->setActive(false);
      spare_.push_back(entry.second);
    }
    return true;
  });
  for (std::size_t slot = first; slot < last; ++slot) {
    const bool has = std::any_of(shown_.begin(), shown_.end(), [slot](const auto& e) { return e.first == slot; });
    if (has) continue;
    GameObject& p = takeSparePanel();
    if (auto* rect = p.getComponent<RectTransform>()) rect->setAnchoredPosition(slotOffset(slot));
    shown_.emplace_back(slot, p);
    // Bound last, so that the callback finds the panel in place, active and known to slotOf() and
    // panel().
    if (bind_) bind_(slot, p);
  }
}

Vector2 ScrollSnapList::slotOffset(std::size_t index) const {
  const float along = spacing * static_cast<float>(index);
  return axis == ScrollAxis::Horizontal ? Vector2{along, 0} : Vector2{0, -along};
}

float ScrollSnapList::restingPosition(int index) const {
  // The content moves the opposite way to its panels' offsets.
  const float along = spacing * static_cast<float>(index);
  return axis == ScrollAxis::Horizontal ? -along : along;
}

float ScrollSnapList::contentPosition() const {
  const RectTransform* c = content_.get();
  if (!c) return 0;
  return axis == ScrollAxis::Horizontal ? c->anchoredPosition().x : c->anchoredPosition().y;
}

void ScrollSnapList::setContentPosition(float position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 p = c->anchoredPosition();
  (axis == ScrollAxis::Horizontal ? p.x : p.y) = position;
  c->setAnchoredPosition(p);
}

// With a spacing of 200, a vertical position of 450 is 2.25 slots and gives panel 2, while 500
// rounds up to 3. Positions dragged past either end clamp to the first or last panel.
int ScrollSnapList::nearestPanel(float position) const {
  if (panelCount() == 0 || spacing <= 0) return 0;
  const float slots = axis == ScrollAxis::Horizontal ? -position / spacing : position / spacing;
  const int last = static_cast<int>(panelCount()) - 1;
  return std::clamp(static_cast<int>(std::lround(slots)), 0, last);
}

void ScrollSnapList::goToPanel(int index) {
  if (panelCount() == 0) return;
  target_ = std::clamp(index, 0, static_cast<int>(panelCount()) - 1);
  snapping_ = true;
}

int ScrollSnapList::currentPanel() const { return dragging_ ? nearestPanel(contentPosition()) : target_; }

float ScrollSnapList::screenPixelsPerUnit() const {
  const RectTransform* c = content_.get();
  if (!c) return 1;
  const Vector2 s = c->screenScale();
  const float along = axis == ScrollAxis::Horizontal ? s.x : s.y;
  // drag() divides by this, so a content scaled to zero counts as 1.
  return along != 0 ? along : 1;
}

void ScrollSnapList::beginDrag(Vector2 screenPosition) {
  dragging_ = true;
  snapping_ = false;
  dragStartContent_ = contentPosition();
  dragStartPointer_ = screenPosition;
}

void ScrollSnapList::drag(Vector2 screenPosition) {
  if (!dragging_) return;
  const Vector2 moved = screenPosition - dragStartPointer_;
  const float along = axis == ScrollAxis::Horizontal ? moved.x : moved.y;
  // Measured from where the drag began rather than from the previous event, so rounding does not
  // build up and the content stays under the pointer.
  setContentPosition(dragStartContent_ + along / screenPixelsPerUnit());
  refreshVirtual();
}

void ScrollSnapList::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // On an empty list goToPanel returns early, so no snap starts and the content stays where it was
  // let go.
  goToPanel(nearestPanel(contentPosition()));
}

void ScrollSnapList::scrollWheel(Vector2 notches) {
  if (dragging_ || panelCount() == 0) return;
  // Vertical movement wins when both axes report some. Three events of 0.4 add up to 1.2: one step
  // is taken and 0.2 waits for the next event.
  wheelRest_ += notches.y != 0 ? notches.y : notches.x;
  const int steps = static_cast<int>(wheelRest_);  // whole notches, towards zero
  if (steps == 0) return;
  wheelRest_ -= static_cast<float>(steps);
  // Counts from the target, not from the panel nearest now, so notches that arrive during a snap
  // add up.
  goToPanel(target_ - steps);
}

void ScrollSnapList::update() {
  // Moves first, so that the slots are chosen for this frame's position.
  snapStep();
  refreshVirtual();
}

void ScrollSnapList::snapStep() {
  if (dragging_ || !snapping_) return;
  const float goal = restingPosition(target_);
  const float position = contentPosition();
  const float dt = time().deltaTime();
  // The exponential makes the motion independent of the frame rate: at snapSpeed 12 and 1/60 s a
  // step covers about 18% of what is left, or 36 of 200 units.
  float next = position + (goal - position) * (1.0f - std::exp(-snapSpeed * dt));
  // Easing only ever covers part of the way, so this jump is what ends the snap.
  if (std::fabs(goal - next) < kLandingDistance) {
    next = goal;
    snapping_ = false;
  }
  setContentPosition(next);
}

}  // namespace platform
