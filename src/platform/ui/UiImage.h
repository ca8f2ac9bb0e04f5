#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A coloured rectangle, rounded rectangle or sprite filling its RectTransform.
// (Named UiImage because platform::Image is the renderer's pixel buffer.)
class UiImage : public Graphic {
 public:
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  // Corner radius in canvas units for a plain (sprite-less) image; 0: square.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }

  void draw(const UiDrawContext& context) override;

 private:
  Sprite sprite_;
  float cornerRadius_ = 0;
};

}  // namespace platform
