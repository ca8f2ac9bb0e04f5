/*
 * Checks the built-in sprite shapes by sampling single pixels of their images, and checks sprite
 * sizes and equality. A table pairs each shape with points in the unit square and the colour
 * expected there, and pixelAt turns such a point into a pixel. No window or world is needed, as
 * the images are read directly.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include "platform/render/ShapeRasterizer.h"

namespace {

using platform::Sprite;
using platform::SpriteShape;

// Red stands for all three colour channels, because the shapes are only white or black.
struct Pixel {
  int r;
  int a;
};

Pixel pixelAt(const platform::Image& image, float u, float v) {
  // u, v in the unit square, v up.
  int x = static_cast<int>(u * image.width);
  // Image rows run top down, so v is flipped. At v = 0 this gives the height itself, one past the
  // last row, which the clamp below brings back in range; u = 1 is handled the same way.
  int y = static_cast<int>((1 - v) * image.height);
  const std::uint8_t* p = image.at(std::min(x, image.width - 1), std::min(y, image.height - 1));
  return {p[0], p[3]};
}

struct ShapeCase {
  SpriteShape shape;
  float u, v;
  bool opaque;
  int grey;  // expected red channel where opaque: 255 body, 0 eye
};

TEST(SpriteShapeTest, ShapesAreWhiteOnTransparentWithBlackEyes) {
  // Box and RoundedBox are sampled at the same corner point: filled in the first, cut away in the
  // second.
  const ShapeCase cases[] = {
      {SpriteShape::Box, 0.01f, 0.01f, true, 255},
      {SpriteShape::RoundedBox, 0.01f, 0.01f, false, 0},
      {SpriteShape::RoundedBox, 0.5f, 0.02f, true, 255},
      {SpriteShape::Circle, 0.5f, 0.5f, true, 255},
      {SpriteShape::Circle, 0.05f, 0.05f, false, 0},
      {SpriteShape::Diamond, 0.5f, 0.9f, true, 255},
      {SpriteShape::Diamond, 0.1f, 0.9f, false, 0},
      {SpriteShape::Star, 0.5f, 0.5f, true, 255},
      {SpriteShape::Star, 0.5f, 0.88f, true, 255},   // the top point
      {SpriteShape::Star, 0.5f, 0.05f, false, 0},    // between the two lower points
      {SpriteShape::PadArrow, 0.9f, 0.5f, true, 255},  // the head points right
      {SpriteShape::PadArrow, 0.1f, 0.9f, false, 0},
      {SpriteShape::CharacterSquare, 0.32f, 0.62f, true, 0},  // an eye
      {SpriteShape::CharacterSquare, 0.5f, 0.3f, true, 255},
      {SpriteShape::CharacterTriangle, 0.5f, 0.36f, true, 0},
      {SpriteShape::CharacterTriangle, 0.05f, 0.9f, false, 0},
      {SpriteShape::CharacterBlob, 0.5f, 0.2f, true, 255},
      {SpriteShape::CharacterBlob, 0.05f, 0.95f, false, 0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " at " << c.u << ", " << c.v);
    Sprite sprite = Sprite::shape(c.shape);
    ASSERT_TRUE(sprite.valid());
    Pixel p = pixelAt(*sprite.image(), c.u, c.v);
    if (c.opaque) {
      EXPECT_EQ(p.a, 255);
      EXPECT_EQ(p.r, c.grey);
    } else {
      // The colour of a fully transparent pixel does not matter, so the grey value in those rows
      // is not compared.
      EXPECT_EQ(p.a, 0);
    }
  }
}

TEST(SpriteShapeTest, ShapesAreOneWorldUnitAndSharedOnceMade) {
  Sprite a = Sprite::shape(SpriteShape::Star);
  Sprite b = Sprite::shape(SpriteShape::Star);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), (platform::Vector2{1, 1}));
  EXPECT_FALSE(a == Sprite::shape(SpriteShape::Circle));
  // A default sprite counts as invalid and has a size of zero, where the built-in shapes measure
  // one unit.
  EXPECT_FALSE(Sprite().valid());
  EXPECT_EQ(Sprite().size(), (platform::Vector2{0, 0}));
}

TEST(SpriteShapeTest, ImageSpritesTakeTheirSizeFromPixelsPerUnit) {
  // 32 by 16 pixels at 16 pixels per unit make 2 by 1 units.
  Sprite s = Sprite::fromImage(platform::Image(32, 16), 16);
  EXPECT_EQ(s.size(), (platform::Vector2{2, 1}));
}

}  // namespace
