/*
 * Derives the canvas scale from the screen size, and from that its size in canvas units.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SortingLayers.h"

namespace platform {

float Canvas::scaleFor(Vector2 screen) const {
  // A scale of 1 keeps the logarithms defined and size() from dividing by zero.
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / reference_.x);
  const float logHeight = std::log2(screen.y / reference_.y);
  const float t = std::clamp(match_, 0.0f, 1.0f);
  // With ratios 2 and 1 and match 0.5 this is 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

int Canvas::sortingLayerRank() const { return SortingLayers::rank(sortingLayerName_); }

Vector2 Canvas::size() const {
  const float s = scale();
  return {screen_.x / s, screen_.y / s};
}

}  // namespace platform
