#pragma once

namespace platform {

// A rectangle in screen pixels, in the same frame as Camera screen points:
// origin at the bottom-left corner of the window, x to the right, y upwards.
// (x, y) is the rectangle's bottom-left corner.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend bool operator==(ScreenRect, ScreenRect) = default;
};

}  // namespace platform
