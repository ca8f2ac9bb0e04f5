#pragma once

#include "platform/render/ScreenRect.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace platform {

class Canvas;

// A rectangle in canvas units, relative to its own pivot (x, y = bottom-left).
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// Where a UI element sits inside its parent's rectangle (the nearest parent
// with a RectTransform, or the canvas: the whole screen).
//
// Anchors are fractions of the parent (0,0 bottom-left, 1,1 top-right).
// Equal min and max anchors pin the element to one point and sizeDelta is its
// size; apart, they stretch it with the parent and sizeDelta is added to the
// stretched size. The pivot (a fraction of the element) is the point placed at
// the anchor reference point plus anchoredPosition; the object's Transform
// local scale scales the element about its pivot (pop-ins and pulses), and
// rotation is not used by the UI.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 a) { anchorMin_ = a; }
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 a) { anchorMax_ = a; }
  void setAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 p) { pivot_ = p; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 s) { sizeDelta_ = s; }

  // Sets the size along one axis whatever the anchors (sizeDelta absorbs
  // the difference).
  void setWidth(float width);
  void setHeight(float height);

  // Own rectangle in canvas units about the pivot; scale is not applied.
  UiRect rect() const;
  // On the screen, in pixels from the bottom-left, with every scale applied.
  ScreenRect screenRect() const;
  // Screen pixels per canvas unit here (the canvas scale times the local
  // scales from the canvas down).
  Vector2 screenScale() const;

  // The canvas this element is drawn on, or nullptr.
  Canvas* canvas() const;
  // The rectangle this one is laid out in, or nullptr under the canvas.
  RectTransform* parentRect() const;

 private:
  struct Frame {
    Vector2 origin;  // screen pixels of this element's pivot
    Vector2 scale;   // screen pixels per canvas unit
    Vector2 size;    // canvas units
  };
  Frame frame() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace platform
