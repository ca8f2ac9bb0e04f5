/*
 * Makes a coloured copy of a built-in white shape by multiplying its pixels; the shape's own image
 * stays as it is.
 */
#include "scenes/common/SpriteArt.h"

#include <utility>

#include "platform/render/Image.h"

namespace beatclimb::art {

platform::Sprite tinted(platform::SpriteShape shape, platform::Color color) {
  const platform::Sprite white = platform::Sprite::shape(shape);
  platform::Image image = *white.image();
  // Works on whole groups of four RGBA bytes; the i + 3 bound leaves out an incomplete tail and
  // copes with an empty buffer. A byte of 255 under a colour part of 0.5 becomes 1.0 * 0.5 = 0.5
  // before it is turned back into a byte.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    image.rgba[i] = platform::Color::toByte(static_cast<float>(image.rgba[i]) / 255.0f * color.r);
    image.rgba[i + 1] = platform::Color::toByte(static_cast<float>(image.rgba[i + 1]) / 255.0f * color.g);
    image.rgba[i + 2] = platform::Color::toByte(static_cast<float>(image.rgba[i + 2]) / 255.0f * color.b);
    image.rgba[i + 3] = platform::Color::toByte(static_cast<float>(image.rgba[i + 3]) / 255.0f * color.a);
  }
  // Keeping the white shape's pixels per unit keeps its size in the world.
  return platform::Sprite::fromImage(std::move(image), white.pixelsPerUnit());
}

}  // namespace beatclimb::art
