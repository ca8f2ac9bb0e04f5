/*
 * Blends a graphic's colour with its state tint and group fade.
 */
#include "platform/ui/Graphic.h"

namespace platform {

Color Graphic::drawColor(float groupAlpha) const {
  Color c = color_ * tint_;
  c.a *= groupAlpha;
  return c;
}

}  // namespace platform
