#pragma once

#include "platform/render/Image.h"
#include "platform/render/SpriteShape.h"

namespace platform {

// Paints the game's shapes into square images: white body, black eyes,
// transparent ground. Each pixel is sampled 4x4 times, which gives smooth
// edges without a distance field per shape.
class ShapeRasterizer {
 public:
  static constexpr int kSamplesPerAxis = 4;

  static Image paint(SpriteShape shape, int size);
};

}  // namespace platform
