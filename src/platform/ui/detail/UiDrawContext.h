#pragma once

#include "platform/render/ScreenRect.h"
#include "platform/runtime/Vector2.h"

namespace platform {

class ScreenCanvas;

// What a graphic needs to draw itself in one screen pass.
struct UiDrawContext {
  ScreenCanvas& canvas;
  ScreenRect rect;      // the graphic's rectangle on the screen
  Vector2 scale;        // screen pixels per canvas unit at the graphic, local scales included
  float canvasScale;    // screen pixels per canvas unit of its canvas alone
  float alpha;          // the canvas groups' alpha above the graphic
};

}  // namespace platform
