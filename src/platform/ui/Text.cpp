/*
 * Draws a string as one tinted texture, rasterised through the shared font library and kept until
 * the text, pixel size or wrap width changes. Colour, position and local scale are applied at
 * drawing time, so animating them needs no new raster.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenCanvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/detail/UiDrawContext.h"

namespace platform {

// The texture and its cache keys are not copied, so the copy rasterises its own on its first draw.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      wrap_(other.wrap_) {}

// Measures at the plain font size, without wrapping or canvas scale.
Vector2 Text::preferredSize() const { return FontLibrary::shared().measure(text_, fontSize_); }

void Text::draw(const UiDrawContext& context) {
  if (text_.empty() || fontSize_ <= 0) return;
  const Color c = drawColor(context.alpha);
  if (c.a <= 0) return;

  // Rasterise at the canvas's scale only: local scales (pulses, pop-ins)
  // stretch the texture instead of rasterising every frame of an animation.
  const float stretchX = context.canvasScale > 0 ? std::fabs(context.scale.x) / context.canvasScale : 1;
  const float stretchY = context.canvasScale > 0 ? std::fabs(context.scale.y) / context.canvasScale : 1;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * context.canvasScale)));
  // Wrapping happens before stretching, so the width is divided back: a 600 pixel rectangle
  // stretched 1.5 times wraps at 400.
  const int wrapWidth =
      wrap_ && stretchX > 0 ? std::max(1, static_cast<int>(std::lround(context.rect.width / stretchX))) : 0;

  if (!texture_.valid() || cachedText_ != text_ || cachedPixelSize_ != pixelSize || cachedWrap_ != wrapWidth) {
    // Cleared first, so a failed render shows nothing instead of the old text, and the next draw
    // tries again.
    texture_ = Texture();
    if (auto surface = FontLibrary::shared().render(text_, pixelSize, wrapWidth)) {
      texture_ = context.canvas.createTexture(*surface);
      ++rasterCount_;
    }
    cachedText_ = text_;
    cachedPixelSize_ = pixelSize;
    cachedWrap_ = wrapWidth;
  }
  if (!texture_.valid()) return;

  const float w = texture_.width() * stretchX;
  const float h = texture_.height() * stretchY;
  const ScreenRect& r = context.rect;
  const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  // Screen y grows upwards, so the upper row is the one that adds the height.
  const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  // Whole pixels keep the glyphs crisp when the texture is not stretched.
  context.canvas.drawTexture(texture_, {std::round(x), std::round(y), w, h}, c);
}

}  // namespace platform
