#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// The root of a screen-space user interface. Its children's RectTransforms
// are laid out in canvas units: the scene is written for a reference screen
// (1080 x 1920, the phone the game was made for) and the canvas scales it to
// the actual screen, blending between "keep the width" (match 0) and "keep
// the height" (match 1). The blend is geometric (in log2 of the two ratios),
// so a screen twice as wide and half as high keeps scale 1 at match 0.5
// rather than drifting to 1.25.
//
// Canvases draw over the world, lower sortingOrder first; within a canvas,
// children draw in hierarchy order (later on top) and are hit-tested front to
// back. The UiSystem tells each canvas the screen size every frame.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;   // pixels of the reference screen
  static constexpr float kReferenceHeight = 1920;

  Vector2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vector2 resolution) { reference_ = resolution; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match) { match_ = match; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit for this screen size.
  float scaleFor(Vector2 screenPixels) const;

  void setScreenSize(Vector2 screenPixels) { screen_ = screenPixels; }
  Vector2 screenSize() const { return screen_; }
  float scale() const { return scaleFor(screen_); }
  // The whole screen in canvas units.
  Vector2 size() const;

 private:
  Vector2 reference_{kReferenceWidth, kReferenceHeight};
  float match_ = 0.5f;
  int sortingOrder_ = 0;
  Vector2 screen_{kReferenceWidth, kReferenceHeight};
};

}  // namespace platform
