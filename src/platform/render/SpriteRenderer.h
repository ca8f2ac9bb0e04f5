#pragma once

#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace platform {

// A sprite in the world at its object's position, rotation and scale: the
// picture's size in world units (Sprite::size) times the object's world
// scale, centred on the object, tinted by colour. A negative scale mirrors it
// like the flip flags do.
class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite, Color color = Color::white()) : sprite_(std::move(sprite)), color_(color) {}
  SpriteRenderer(const SpriteRenderer&) = default;

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  void draw(WorldCanvas& canvas) const override;

 private:
  Sprite sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace platform
