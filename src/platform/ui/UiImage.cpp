/*
 * Paints one shape per draw in the graphic's colour: the sprite if set, else a rounded or plain
 * rectangle.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenCanvas.h"
#include "platform/ui/detail/UiDrawContext.h"

namespace platform {

void UiImage::draw(const UiDrawContext& context) {
  const Color c = drawColor(context.alpha);
  if (c.a <= 0 || context.rect.width <= 0 || context.rect.height <= 0) return;
  if (sprite_) {
    context.canvas.drawSprite(sprite_, context.rect, c);
  } else if (cornerRadius_ > 0) {
    // One radius serves both axes, so the smaller scale counts: 10 at (2, -3) gives 20 pixels.
    const float pixels = cornerRadius_ * std::min(std::fabs(context.scale.x), std::fabs(context.scale.y));
    context.canvas.fillRoundedRect(context.rect, pixels, c);
  } else {
    context.canvas.fillRect(context.rect, c);
  }
}

}  // namespace platform
