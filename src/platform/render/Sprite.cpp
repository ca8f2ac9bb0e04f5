/*
 * Builds sprites from generated shapes or loaded pixels, sharing each shape's image through a
 * process-wide cache.
 */
#include "platform/render/Sprite.h"

#include <array>

#include "platform/render/ShapeRasterizer.h"

namespace platform {

namespace {
// CharacterBlob must stay the last enumerator: its value 8 gives 9 slots.
constexpr int kShapeCount = static_cast<int>(SpriteShape::CharacterBlob) + 1;
}  // namespace

Sprite Sprite::shape(SpriteShape shape) {
  static std::array<std::shared_ptr<const Image>, kShapeCount> cache;
  auto& slot = cache[static_cast<int>(shape)];
  if (!slot)
    slot = std::make_shared<const Image>(ShapeRasterizer::paint(shape, static_cast<int>(kShapePixelsPerUnit)));
  return Sprite(slot, kShapePixelsPerUnit);
}

Sprite Sprite::fromImage(Image image, float pixelsPerUnit) {
  // A zero or negative density becomes 1, so size() never divides by zero.
  return Sprite(std::make_shared<const Image>(std::move(image)), pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f);
}

Vector2 Sprite::size() const {
  if (!valid()) return {0, 0};
  return {image_->width / pixelsPerUnit_, image_->height / pixelsPerUnit_};
}

}  // namespace platform
