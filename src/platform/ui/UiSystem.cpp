/*
 * Keeps the list of enabled canvases and walks their object trees both to draw and to hit-test, so
 * what is painted last is also what a pointer finds first. A walk hands each enabled graphic, with
 * its screen rectangle and the clip gathered from the masks above it, to a visitor that paints or
 * tests it. The renderer enters through passes registered at construction; the input step feeds
 * pointer events to records that live from press to release or cancel.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/detail/UiDrawContext.h"

namespace platform {

namespace {

// Rectangles that do not meet give a zero size, not a negative one: x 0..10 with x 20..30 yields x
// 20, width 0.
ScreenRect intersect(ScreenRect a, ScreenRect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The nearest live T on the object or above it, up to its canvas.
template <class T>
T* findUp(GameObject& from) {
  // The component is looked for before the canvas check, so one on the canvas object itself is
  // still found. A disabled one is passed over and the search goes on upward.
  for (GameObject* o = &from; o; o = o->parent()) {
    if (T* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

// A nested canvas is reached by the walk of its outermost one; listing it as a root too would
// visit its graphics twice.
bool underAnotherCanvas(const Canvas& canvas) {
  for (GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
    if (o->getComponent<Canvas>()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(InputSystem& input, Renderer* renderer)
    : input_(&input), renderer_(renderer), alive_(std::make_shared<bool>(true)) {
  if (renderer_) {
    // The callbacks hold only a weak token, so they do not keep it alive: once this object is
    // destroyed the token expires and a pass returns before touching a member.
    std::weak_ptr<bool> alive = alive_;
    renderer_->addSortedScreenPass(
        [this, alive](std::vector<Renderer::ScreenLayer>& out) {
          if (!alive.expired()) collectSortedLayers(out);
        },
        [this, alive](std::size_t index, ScreenCanvas& canvas) {
          // The index refers to the list rebuilt by the collecting callback, and the handle is
          // checked because the canvas may have gone since then.
          if (alive.expired() || index >= frameSorted_.size()) return;
          if (Canvas* root = frameSorted_[index].get()) drawCanvas(*root, canvas);
        });
    renderer_->addScreenPass([this, alive](ScreenCanvas& canvas) {
      if (!alive.expired()) drawOverlays(canvas);
    });
  }
}

// The passes are not removed: the renderer may already be gone (the engine
// drops its subsystems in the order they were added), and a pass whose token
// has expired does nothing.
UiSystem::~UiSystem() = default;

Vector2 UiSystem::screenSize() const {
  if (renderer_ && renderer_->window().isOpen())
    return {static_cast<float>(renderer_->window().width()), static_cast<float>(renderer_->window().height())};
  return screenSize_;
}

std::vector<Canvas*> UiSystem::canvases() const {
  struct Keyed {
    bool overlay;
    int rank;
    int order;
    Canvas* canvas;
  };
  std::vector<Keyed> keyed;
  for (Canvas* c : canvases_) {
    if (underAnotherCanvas(*c)) continue;
    const bool overlay = c->renderMode() == CanvasRenderMode::Overlay;
    keyed.push_back({overlay, overlay ? 0 : c->sortingLayerRank(), c->sortingOrder(), c});
  }
  // Overlays compare greater and so end in front. Rank 1 order 5, rank 2 order 0 and an overlay of
  // order -3 are drawn in that sequence. Stability keeps equal keys in the order of canvases_.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.overlay != b.overlay) return b.overlay;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.order < b.order;
  });
  std::vector<Canvas*> ordered;
  ordered.reserve(keyed.size());
  for (const Keyed& k : keyed) ordered.push_back(k.canvas);
  return ordered;
}

void UiSystem::updateCanvases() const {
  const Vector2 size = screenSize();
  for (Canvas* c : canvases_) c->setScreenSize(size);
}

// Visits an object before its children, and children by index, which is what makes later visits
// lie in front. An inactive or dying object cuts off its whole subtree.
void UiSystem::visitTree(GameObject& object, std::optional<ScreenRect> clip, const Visitor& visit) const {
  if (!object.activeInHierarchy() || object.isDestroying()) return;
  RectTransform* rect = object.getComponent<RectTransform>();
  // Comes before the graphics are handed out, so whatever it changes is in place when this object
  // and its children are visited.
  if (Button* button = object.getComponent<Button>()) button->refreshLook();
  if (rect || object.getComponent<Canvas>()) {
    for (Graphic* g : object.getComponents<Graphic>()) {
      if (!g->enabled() || !rect) continue;
      visit({*g, rect->screenRect(), clip});
    }
  }
  if (rect) {
    // Narrowed only after the object's own graphics were visited, so a mask cuts its descendants
    // and not itself. The clip is passed by value, which leaves siblings unaffected. Nested masks
    // intersect: x 0..100 and x 50..200 leave 50..100.
    if (auto* mask = object.getComponent<RectMask>(); mask && mask->enabled())
      clip = clip ? intersect(*clip, rect->screenRect()) : rect->screenRect();
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) visitTree(object.child(i), clip, visit);
}

void UiSystem::forEachGraphic(const Visitor& visit) const {
  updateCanvases();
  for (Canvas* c : canvases()) visitTree(c->gameObject(), std::nullopt, visit);
}

Graphic* UiSystem::raycast(Vector2 p) const {
  Graphic* front = nullptr;
  // Later visits lie in front, so the last match wins.
  forEachGraphic([&](const Visit& v) {
    if (!v.graphic.raycastTarget() || !v.rect.contains(p.x, p.y)) return;
    // The part of a graphic that a mask hides catches nothing, such as a list row scrolled out of
    // view.
    if (v.clip && !v.clip->contains(p.x, p.y)) return;
    if (!CanvasGroup::blocksRaycastsAt(v.graphic.gameObject())) return;
    front = &v.graphic;
  });
  return front;
}

// A label inside a button resolves to that button, while a panel in front gives null even if a
// button lies behind it.
Button* UiSystem::buttonAt(Vector2 p) const {
  Graphic* g = raycast(p);
  return g ? findUp<Button>(g->gameObject()) : nullptr;
}

void UiSystem::drawVisit(const Visit& v, ScreenCanvas& canvas) const {
  const RectTransform* rect = v.graphic.gameObject().getComponent<RectTransform>();
  const Canvas* owner = rect ? rect->canvas() : nullptr;
  if (v.clip) {
    // Leaves before pushClip, so that each push stays matched by the pop below.
    if (v.clip->width <= 0 || v.clip->height <= 0) return;
    canvas.pushClip(*v.clip);
  }
  const UiDrawContext context{canvas, v.rect, rect ? rect->screenScale() : Vector2{1, 1},
                              owner ? owner->scale() : 1.0f, CanvasGroup::alphaAt(v.graphic.gameObject())};
  v.graphic.draw(context);
  if (v.clip) canvas.popClip();
}

void UiSystem::draw(ScreenCanvas& canvas) {
  forEachGraphic([&](const Visit& v) { drawVisit(v, canvas); });
}

void UiSystem::drawCanvas(Canvas& root, ScreenCanvas& canvas) {
  visitTree(root.gameObject(), std::nullopt, [&](const Visit& v) { drawVisit(v, canvas); });
}

// Each layer carries its position in frameSorted_, read before the handle is appended; the two
// lists must grow together or the drawing callback would paint the wrong canvas.
void UiSystem::collectSortedLayers(std::vector<Renderer::ScreenLayer>& out) {
  frameSorted_.clear();
  updateCanvases();
  for (Canvas* c : canvases()) {
    if (c->renderMode() != CanvasRenderMode::AmongSprites) continue;
    out.push_back({c->sortingLayerRank(), c->sortingOrder(), frameSorted_.size()});
    frameSorted_.emplace_back(c);
  }
}

void UiSystem::drawOverlays(ScreenCanvas& canvas) {
  updateCanvases();
  for (Canvas* c : canvases())
    if (c->renderMode() == CanvasRenderMode::Overlay)
      visitTree(c->gameObject(), std::nullopt, [&](const Visit& v) { drawVisit(v, canvas); });
}

void UiSystem::input(Engine&) {
  // Game code reads rectangles during the frame: they must fit this frame's screen.
  updateCanvases();
  const InputState& state = input_->state();
  for (const PointerEvent& e : state.pointerEvents()) route(e);
  const Vector2 wheel = state.mouseScrollDelta();
  if (wheel.x != 0 || wheel.y != 0) {
    if (Graphic* g = raycast(state.mousePosition()))
      if (ScrollSnapList* list = findUp<ScrollSnapList>(g->gameObject())) list->scrollWheel(wheel);
  }
}

void UiSystem::forget(std::int64_t pointerId) { pointers_.erase(pointerId); }

void UiSystem::route(const PointerEvent& e) {
  if (e.kind == PointerEvent::Kind::Press) {
    Pointer pointer;
    pointer.pressedAt = e.position;
    if (Graphic* g = raycast(e.position)) {
      Button* button = findUp<Button>(g->gameObject());
      if (button && button->isInteractable()) {
        pointer.pressed = button;
        button->setPressed(true);
      }
      pointer.list = findUp<ScrollSnapList>(g->gameObject());
    }
    // Stored even when the press hit nothing; the later events of that pointer then find neither
    // button nor list and do nothing. An older record under the same id is replaced.
    pointers_[e.pointerId] = pointer;
    return;
  }

  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  Button* pressed = p.pressed.get();

  switch (e.kind) {
    case PointerEvent::Kind::Move: {
      const Vector2 moved = e.position - p.pressedAt;
      // Going from (100, 100) to (106, 108) is exactly 10 pixels and starts the drag. It begins at
      // the press point, and the same event then goes on to drag(). Dropping the button here is
      // what keeps the release from clicking.
      if (!p.dragging && p.list && moved.length() >= kDragThreshold) {
        p.dragging = true;
        p.list->beginDrag(p.pressedAt);
        if (pressed) pressed->setPressed(false);
        p.pressed.reset();
        pressed = nullptr;
      }
      if (p.dragging) {
        if (ScrollSnapList* list = p.list.get()) list->drag(e.position);
      } else if (pressed) {
        pressed->setPressed(buttonAt(e.position) == pressed);  // the pressed look only while over it
      }
      return;
    }
    case PointerEvent::Kind::Release: {
      if (p.dragging) {
        if (ScrollSnapList* list = p.list.get()) list->endDrag();
      } else if (pressed) {
        pressed->setPressed(false);
        if (buttonAt(e.position) == pressed) {
          // The record p refers to is destroyed here; pressed was copied out of it and stays
          // usable for the click.
          forget(e.pointerId);  // before the listeners, which may press again or load a scene
          pressed->click();
          return;
        }
      }
      forget(e.pointerId);
      return;
    }
    // Ends a drag and lifts the button as a release would, but never clicks.
    case PointerEvent::Kind::Cancel:
      if (p.dragging)
        if (ScrollSnapList* list = p.list.get()) list->endDrag();
      if (pressed) pressed->setPressed(false);
      forget(e.pointerId);
      return;
    case PointerEvent::Kind::Press:
      return;
  }
}

void UiSystem::componentEnabled(Component& component) {
  if (auto* c = dynamic_cast<Canvas*>(&component)) {
    // Listed once however often enabling is reported, or its graphics would be visited twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    c->setScreenSize(screenSize());
  }
}

// The list holds raw pointers, so a canvas must leave it on disabling or removal; erasing one that
// is already gone does nothing.
void UiSystem::componentDisabled(Component& component) {
  if (auto* c = dynamic_cast<Canvas*>(&component)) std::erase(canvases_, c);
}

void UiSystem::componentRemoved(Component& component) { componentDisabled(component); }

}  // namespace platform
