/*
 * Paints a shape by testing points against simple geometry. For every pixel, paint() asks sample()
 * at 16 points whether each lies in the body and in an eye, then turns the counts into alpha and
 * grey. sample() picks the circle, box or polygon tests for the shape; the star, arrow and
 * triangle outlines are built once, on first use, and shared afterwards.
 */
#include "platform/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Shapes are described in a unit square: u right, v up, (0.5, 0.5) the centre.
struct Point {
  float u;
  float v;
};

struct Sample {
  bool body;
  bool eye;
};

bool inCircle(Point p, Point c, float r) { return (p.u - c.u) * (p.u - c.u) + (p.v - c.v) * (p.v - c.v) <= r * r; }

bool inPolygon(Point p, const std::vector<Point>& poly) {
  // Even-odd ray crossing: correct for the concave star and arrow as well.
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // The first test passes only for edges with ends on opposite sides of p.v, so the division
    // never sees a zero height. Using > on both ends counts a vertex shared by two edges once.
    if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) inside = !inside;
  }
  return inside;
}

bool inRoundedBox(Point p, float half, float radius) {
  // dx and dy measure how far p lies beyond an inner box shrunk by the radius. With half 0.5 and
  // radius 0.2, (0.9, 0.9) gives 0.1 each, and 0.02 <= 0.04 is inside; (0.98, 0.98) gives 0.18
  // each, and 0.065 is outside.
  float dx = std::max(std::abs(p.u - 0.5f) - (half - radius), 0.0f);
  float dy = std::max(std::abs(p.v - 0.5f) - (half - radius), 0.0f);
  return std::abs(p.u - 0.5f) <= half && std::abs(p.v - 0.5f) <= half && dx * dx + dy * dy <= radius * radius;
}

const std::vector<Point>& starPolygon() {
  // Five points; the inner radius of a regular pentagram (0.382 of the outer).
  static const std::vector<Point> star = [] {
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
      // Even steps are outer tips and odd ones inner corners, 36 degrees apart, starting straight
      // up.
      float r = (i % 2 == 0) ? 0.5f : 0.5f * 0.382f;
      float a = std::numbers::pi_v<float> * 0.5f + i * std::numbers::pi_v<float> / 5.0f;
      pts.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    return pts;
  }();
  return star;
}

const std::vector<Point>& arrowPolygon() {
  static const std::vector<Point> arrow = {{0.08f, 0.36f}, {0.52f, 0.36f}, {0.52f, 0.1f}, {0.95f, 0.5f},
                                           {0.52f, 0.9f},  {0.52f, 0.64f}, {0.08f, 0.64f}};
  return arrow;
}

const std::vector<Point>& trianglePolygon() {
  static const std::vector<Point> tri = {{0.04f, 0.06f}, {0.96f, 0.06f}, {0.5f, 0.96f}};
  return tri;
}

// Body and eye are tested independently; paint() ignores an eye sample that falls outside the
// body.
Sample sample(SpriteShape shape, Point p) {
  switch (shape) {
    case SpriteShape::Box:
      return {true, false};
    case SpriteShape::RoundedBox:
      return {inRoundedBox(p, 0.5f, 0.2f), false};
    case SpriteShape::Circle:
      return {inCircle(p, {0.5f, 0.5f}, 0.5f), false};
    case SpriteShape::Diamond:
      return {std::abs(p.u - 0.5f) + std::abs(p.v - 0.5f) <= 0.5f, false};
    case SpriteShape::Star:
      return {inPolygon(p, starPolygon()), false};
    case SpriteShape::PadArrow:
      return {inPolygon(p, arrowPolygon()), false};
    case SpriteShape::CharacterSquare:
      return {inRoundedBox(p, 0.5f, 0.08f), inCircle(p, {0.32f, 0.62f}, 0.08f) || inCircle(p, {0.68f, 0.62f}, 0.08f)};
    case SpriteShape::CharacterTriangle:
      return {inPolygon(p, trianglePolygon()), inCircle(p, {0.5f, 0.36f}, 0.09f)};
    case SpriteShape::CharacterBlob: {
      // A drop: round bottom, a point at the top.
      bool body = inCircle(p, {0.5f, 0.4f}, 0.4f) || inPolygon(p, {{0.14f, 0.52f}, {0.86f, 0.52f}, {0.5f, 0.98f}});
      return {body, inCircle(p, {0.36f, 0.44f}, 0.07f) || inCircle(p, {0.64f, 0.44f}, 0.07f)};
    }
  }
  return {false, false};
}

}  // namespace

Image ShapeRasterizer::paint(SpriteShape shape, int size) {
  Image image(size, size);
  constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int body = 0;
      int white = 0;
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel. v is flipped because image
          // row 0 is the top.
          Point p{(x + (sx + 0.5f) / kSamplesPerAxis) / size, 1.0f - (y + (sy + 0.5f) / kSamplesPerAxis) / size};
          Sample s = sample(shape, p);
          if (s.body) {
            ++body;
            if (!s.eye) ++white;
          }
        }
      }
      // Transparent pixels stay white so that filtering at the edges does not
      // darken a tinted shape.
      auto grey = static_cast<std::uint8_t>(body ? (255 * white + body / 2) / body : 255);
      // Adding half the divisor rounds to nearest. With 8 body samples, 6 of them white, alpha is
      // 128 and grey 191: grey averages over body samples alone, so edge coverage shows in alpha
      // only.
      auto alpha = static_cast<std::uint8_t>((255 * body + kSamples / 2) / kSamples);
      image.set(x, y, grey, grey, grey, alpha);
    }
  }
  return image;
}

}  // namespace platform
