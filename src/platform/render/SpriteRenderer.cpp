/*
 * Draws a sprite as one quad, multiplying its size by the object's world scale with the sign kept,
 * so negative scales reach the canvas.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/detail/WorldCanvas.h"
#include "platform/runtime/Transform.h"

namespace platform {

void SpriteRenderer::draw(WorldCanvas& canvas) const {
  if (!sprite_.valid()) return;
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  Vector2 size = sprite_.size();
  canvas.drawSprite(sprite_, t.position().xy(), {size.x * scale.x, size.y * scale.y}, t.rotation(), color_, flipX_,
                    flipY_);
}

}  // namespace platform
