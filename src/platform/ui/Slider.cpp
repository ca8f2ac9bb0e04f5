/*
 * Shows a value by moving anchors: the fill spans from 0 to the normalised value and the handle
 * sits at it. Vertical anchors are kept.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace platform {

void Slider::setValue(float value) {
  value_ = value;
  layout();
}

void Slider::setRange(float min, float max) {
  min_ = min;
  max_ = max;
  layout();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it shows full or empty: range 0..0 with value 0 is
  // full.
  if (max_ <= min_) return value_ >= max_ ? 1.0f : 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::layout() {
  const float t = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    fill->setAnchorMin({0, fill->anchorMin().y});
    fill->setAnchorMax({t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handle_.get()) {
    handle->setAnchorMin({t, handle->anchorMin().y});
    handle->setAnchorMax({t, handle->anchorMax().y});
  }
}

}  // namespace platform
