#include "platform/ui/ScrollSnapList.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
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
  rect.setSizeDelta({0, 0});
  content_ = &rect;
}

GameObject& ScrollSnapList::addPanel(const GameObject& original) {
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

std::size_t ScrollSnapList::panelCount() const { return panels_.size(); }

GameObject* ScrollSnapList::panel(std::size_t index) const {
  return index < panels_.size() ? panels_[index].get() : nullptr;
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

int ScrollSnapList::nearestPanel(float position) const {
  if (panels_.empty() || spacing <= 0) return 0;
  const float slots = axis == ScrollAxis::Horizontal ? -position / spacing : position / spacing;
  const int last = static_cast<int>(panels_.size()) - 1;
  return std::clamp(static_cast<int>(std::lround(slots)), 0, last);
}

void ScrollSnapList::goToPanel(int index) {
  if (panels_.empty()) return;
  target_ = std::clamp(index, 0, static_cast<int>(panels_.size()) - 1);
  snapping_ = true;
}

int ScrollSnapList::currentPanel() const { return dragging_ ? nearestPanel(contentPosition()) : target_; }

float ScrollSnapList::screenPixelsPerUnit() const {
  const RectTransform* c = content_.get();
  if (!c) return 1;
  const Vector2 s = c->screenScale();
  const float along = axis == ScrollAxis::Horizontal ? s.x : s.y;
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
  setContentPosition(dragStartContent_ + along / screenPixelsPerUnit());
}

void ScrollSnapList::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  goToPanel(nearestPanel(contentPosition()));
}

void ScrollSnapList::scrollWheel(Vector2 notches) {
  if (dragging_ || panels_.empty()) return;
  wheelRest_ += notches.y != 0 ? notches.y : notches.x;
  const int steps = static_cast<int>(wheelRest_);  // whole notches, towards zero
  if (steps == 0) return;
  wheelRest_ -= static_cast<float>(steps);
  goToPanel(target_ - steps);
}

void ScrollSnapList::update() {
  if (dragging_ || !snapping_) return;
  const float goal = restingPosition(target_);
  const float position = contentPosition();
  const float dt = time().deltaTime();
  float next = position + (goal - position) * (1.0f - std::exp(-snapSpeed * dt));
  if (std::fabs(goal - next) < kLandingDistance) {
    next = goal;
    snapping_ = false;
  }
  setContentPosition(next);
}

}  // namespace platform
