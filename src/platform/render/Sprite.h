#pragma once

#include <memory>

#include "platform/render/Image.h"
#include "platform/render/SpriteShape.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// A picture to draw: shared, immutable pixels plus how many of them make one
// world unit. Cheap to copy; two sprites are equal when they show the same
// pixels. A default Sprite has no picture and draws nothing.
class Sprite {
 public:
  static constexpr float kShapePixelsPerUnit = 64;  // shapes are 64x64: one world unit

  Sprite() = default;

  // The shape's picture, generated on first use and shared afterwards.
  static Sprite shape(SpriteShape shape);
  static Sprite fromImage(Image image, float pixelsPerUnit);

  bool valid() const { return image_ && !image_->empty(); }
  explicit operator bool() const { return valid(); }
  const std::shared_ptr<const Image>& image() const { return image_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // World units at scale 1; (0, 0) without a picture.
  Vector2 size() const;

  friend bool operator==(const Sprite& a, const Sprite& b) { return a.image_ == b.image_; }

 private:
  Sprite(std::shared_ptr<const Image> image, float pixelsPerUnit)
      : image_(std::move(image)), pixelsPerUnit_(pixelsPerUnit) {}

  std::shared_ptr<const Image> image_;
  float pixelsPerUnit_ = kShapePixelsPerUnit;
};

}  // namespace platform
