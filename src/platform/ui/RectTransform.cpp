/*
 * Lays UI rectangles out by walking up the hierarchy. frame() asks the parent rectangle for its
 * own frame, up to the canvas, and derives this element's pivot in screen pixels, its scale and
 * its size. Nothing is cached, so the other queries compute it afresh and see changes at once.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

// Stops at the canvas object even if that has a RectTransform itself, so that frame() takes the
// canvas's size and scale instead.
RectTransform* RectTransform::parentRect() const {
  for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (o->getComponent<Canvas>()) return nullptr;
    if (auto* rect = o->getComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

RectTransform::Frame RectTransform::frame() const {
  // The canvas's own rectangle is the whole screen, whatever its fields say.
  if (const auto* own = gameObject().getComponent<Canvas>()) {
    const float s = own->scale();
    const Vector2 size = own->size();
    return {{pivot_.x * size.x * s, pivot_.y * size.y * s}, {s, s}, size};
  }
  Frame parent;
  Vector2 parentMin;  // parent's bottom-left in its own pivot-relative units
  if (RectTransform* p = parentRect()) {
    parent = p->frame();
    parentMin = {-p->pivot_.x * parent.size.x, -p->pivot_.y * parent.size.y};
  } else {
    const Canvas* c = canvas();
    const float s = c ? c->scale() : 1.0f;
    parent.origin = {0, 0};
    parent.scale = {s, s};
    parent.size = c ? c->size() : Vector2{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  }

  // With a parent 1000 wide, anchors 0.25 and 0.75 span 500; a sizeDelta of -20 then leaves a
  // width of 480.
  const Vector2 span{(anchorMax_.x - anchorMin_.x) * parent.size.x, (anchorMax_.y - anchorMin_.y) * parent.size.y};
  const Vector2 anchorCorner{parentMin.x + anchorMin_.x * parent.size.x, parentMin.y + anchorMin_.y * parent.size.y};
  const Vector2 pivotAt{anchorCorner.x + span.x * pivot_.x + anchoredPosition_.x,
                        anchorCorner.y + span.y * pivot_.y + anchoredPosition_.y};
  const Vector3 local = transform().localScale();

  Frame f;
  // The parent's scale applies to the offset, the local scale does not: scaling an element leaves
  // its own pivot in place.
  f.origin = {parent.origin.x + parent.scale.x * pivotAt.x, parent.origin.y + parent.scale.y * pivotAt.y};
  f.scale = {parent.scale.x * local.x, parent.scale.y * local.y};
  f.size = {span.x + sizeDelta_.x, span.y + sizeDelta_.y};
  return f;
}

void RectTransform::setWidth(float width) {
  const Vector2 current{rect().width, rect().height};
  // Adding the difference keeps the stretched part intact: from 480 to 300 with sizeDelta -20
  // gives -200, and 500 - 200 = 300.
  sizeDelta_.x += width - current.x;
}

void RectTransform::setHeight(float height) {
  const Vector2 current{rect().width, rect().height};
  sizeDelta_.y += height - current.y;
}

UiRect RectTransform::rect() const {
  const Frame f = frame();
  return {-pivot_.x * f.size.x, -pivot_.y * f.size.y, f.size.x, f.size.y};
}

ScreenRect RectTransform::screenRect() const {
  const Frame f = frame();
  const float x0 = f.origin.x - pivot_.x * f.size.x * f.scale.x;
  const float y0 = f.origin.y - pivot_.y * f.size.y * f.scale.y;
  const float w = f.size.x * f.scale.x;
  const float h = f.size.y * f.scale.y;
  // A negative scale (a mirrored element) flips the rectangle about its pivot.
  return {w < 0 ? x0 + w : x0, h < 0 ? y0 + h : y0, std::fabs(w), std::fabs(h)};
}

Vector2 RectTransform::screenScale() const { return frame().scale; }

}  // namespace platform
