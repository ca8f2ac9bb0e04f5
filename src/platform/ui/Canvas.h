#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// Where a canvas is drawn: over the whole world (Overlay, the default), or
// among the world's sprites by sorting layer and order (AmongSprites), so
// that a star with order 1 passes in front of a panel at order 0 and one
// with order -1 behind it. A canvas inside another canvas is drawn with its
// parent, whatever its own mode.
enum class CanvasRenderMode { Overlay, AmongSprites };

// The root of a screen-space user interface. Its children's RectTransforms
// are laid out in canvas units: the scene is written for a reference screen
// (1080 x 1920, the phone the game was made for) and the canvas scales it to
// the actual screen, blending between "keep the width" (match 0) and "keep
// the height" (match 1). The blend is geometric (in log2 of the two ratios),
// so a screen twice as wide and half as high keeps scale 1 at match 0.5
// rather than drifting to 1.25.
//
// Overlay canvases draw over the world, lower sortingOrder first. A canvas
// among sprites is drawn right after the world sprites that sort before it
// or equal to it (sorting layer rank, then order), and every overlay canvas
// lies in front of every canvas among sprites. Within a canvas, children
// draw in hierarchy order (later on top) and are hit-tested front to back;
// sprites never catch pointers, so hit-testing follows the canvases' order
// alone. The UiSystem tells each canvas the screen size every frame.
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
  CanvasRenderMode renderMode() const { return renderMode_; }
  void setRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  // The sorting layer (SortingLayers) of a canvas among sprites; unused by overlays.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingLayerRank() const;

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
  CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
  std::string sortingLayerName_ = "Default";
  Vector2 screen_{kReferenceWidth, kReferenceHeight};
};

}  // namespace platform
