#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A bar that shows a value between minValue and maxValue by stretching its
// fill rectangle from the left (and placing its handle, if it has one).
//
// The value is kept exactly as set, also outside the range: the end screen
// counts bars up past their maximum and reads the value back, so clamping it
// would lose the count. Only the drawing is clamped: a value above the
// maximum shows a full bar, one below the minimum an empty one.
class Slider : public Component {
 public:
  float value() const { return value_; }
  void setValue(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float min, float max);
  // Where the value stands in the range, clamped to 0..1 (what is drawn).
  float normalizedValue() const;

  void setFillRect(RectTransform* fill) { fill_ = fill; layout(); }
  RectTransform* fillRect() const { return fill_.get(); }
  void setHandleRect(RectTransform* handle) { handle_ = handle; layout(); }
  RectTransform* handleRect() const { return handle_.get(); }

 protected:
  void onEnable() override { layout(); }

 private:
  void layout();

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
};

}  // namespace platform
