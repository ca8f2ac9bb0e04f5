/*
 * Builds ready-made properties, each a name with a getter and a setter that look the component up
 * on the object at every call, so one property can serve many objects. Where the component is
 * lacking, the getter answers nullopt and the setter does nothing. The animator replaces running
 * tracks by this name, so it must differ between properties that should run side by side.
 */
#include "platform/ui/AnimatedProperty.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

AnimatedProperty AnimatedProperty::canvasGroupAlpha() {
  return {"CanvasGroup.alpha",
          [](GameObject& o) -> std::optional<float> {
            if (auto* g = o.getComponent<CanvasGroup>()) return g->alpha();
            return std::nullopt;
          },
          [](GameObject& o, float v) {
            if (auto* g = o.getComponent<CanvasGroup>()) g->setAlpha(v);
          }};
}

AnimatedProperty AnimatedProperty::graphicAlpha() {
  return {"Graphic.alpha",
          [](GameObject& o) -> std::optional<float> {
            if (auto* g = o.getComponent<Graphic>()) return g->color().a;
            return std::nullopt;
          },
          [](GameObject& o, float v) {
            if (auto* g = o.getComponent<Graphic>()) {
              // The colour is read back first so that only alpha changes and the red, green and
              // blue set elsewhere survive.
              Color c = g->color();
              c.a = v;
              g->setColor(c);
            }
          }};
}

AnimatedProperty AnimatedProperty::scale() {
  // Only x is read, but the setter writes x and y alike: an object at (2, 3) reads 2 and becomes
  // (2, 2) when that is written back.
  return {"Transform.scale",
          [](GameObject& o) -> std::optional<float> { return o.transform().localScale().x; },
          [](GameObject& o, float v) {
            const Vector3 s = o.transform().localScale();
            o.transform().setLocalScale({v, v, s.z});
          }};
}

AnimatedProperty AnimatedProperty::anchoredX() {
  return {"RectTransform.x",
          [](GameObject& o) -> std::optional<float> {
            if (auto* r = o.getComponent<RectTransform>()) return r->anchoredPosition().x;
            return std::nullopt;
          },
          [](GameObject& o, float v) {
            if (auto* r = o.getComponent<RectTransform>()) r->setAnchoredPosition({v, r->anchoredPosition().y});
          }};
}

AnimatedProperty AnimatedProperty::anchoredY() {
  return {"RectTransform.y",
          [](GameObject& o) -> std::optional<float> {
            if (auto* r = o.getComponent<RectTransform>()) return r->anchoredPosition().y;
            return std::nullopt;
          },
          [](GameObject& o, float v) {
            if (auto* r = o.getComponent<RectTransform>()) r->setAnchoredPosition({r->anchoredPosition().x, v});
          }};
}

AnimatedProperty AnimatedProperty::active() {
  // Intermediate values switch at the halfway point: a track from 0 to 1 over 1 s activates the
  // object at 0.5 s.
  return {"GameObject.active",
          [](GameObject& o) -> std::optional<float> { return o.activeSelf() ? 1.0f : 0.0f; },
          [](GameObject& o, float v) { o.setActive(v >= 0.5f); }};
}

}  // namespace platform
