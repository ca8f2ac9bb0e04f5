/*
 * Builds menu sprites, either pixel by pixel or from ready shapes. For a face, roundedFace blends
 * one colour per row and asks coverage how much of each pixel the shape fills; that fraction
 * scales the alpha, and byte turns the channels into 8-bit values.
 */
#include "scenes/mainmenu/MenuArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "scenes/common/SpriteArt.h"
#include "scenes/mainmenu/MainMenuSceneData.h"

namespace beatclimb::mainmenu::art {
namespace {

constexpr int kSamples = 4;  // per axis and pixel: smooth corners

// How much of the pixel at (x, y) lies inside the rounded rectangle.
float coverage(int x, int y, int width, int height, float radius) {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
      const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
      // The nearest point of the rectangle inset by the radius: the sample itself in the middle,
      // an arc's centre near a corner. The radius must be at most half of either side, as
      // std::clamp needs its low bound no higher than its high one.
      const float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
      const float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
      const float dx = px - cx, dy = py - cy;
      if (dx * dx + dy * dy <= radius * radius) ++inside;
    }
  }
  // With 12 of the 16 sample points inside, the pixel is 0.75 covered.
  return static_cast<float>(inside) / (kSamples * kSamples);
}

// Clamps before scaling, so 1.2 ends at 255 instead of wrapping; 0.5 gives 127.5, rounded to 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

platform::Sprite roundedFace(int width, int height, float radius, platform::Color top, platform::Color bottom) {
  platform::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // The last row reaches the full bottom colour; max keeps a face one pixel high from dividing
    // by zero.
    const platform::Color c = platform::Color::lerp(top, bottom, static_cast<float>(y) / std::max(height - 1, 1));
    for (int x = 0; x < width; ++x) {
      const float a = coverage(x, y, width, height, radius) * c.a;
      image.set(x, y, byte(c.r), byte(c.g), byte(c.b), byte(a));
    }
  }
  return platform::Sprite::fromImage(std::move(image), platform::Sprite::kShapePixelsPerUnit);
}

platform::Sprite gemIcon() { return beatclimb::art::tinted(platform::SpriteShape::Diamond, kGold); }

platform::Sprite noteIcon() { return platform::Sprite::shape(platform::SpriteShape::Circle); }

}  // namespace beatclimb::mainmenu::art
