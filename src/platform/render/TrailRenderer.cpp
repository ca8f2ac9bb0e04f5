#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/detail/WorldCanvas.h"
#include "platform/runtime/Transform.h"

namespace platform {

Color TrailRenderer::colorAt(float age) const {
  return Color::lerp(startColor_, endColor_, time_ > 0 ? age / time_ : 1.0f);
}

float TrailRenderer::widthAt(float age) const {
  float f = time_ > 0 ? std::clamp(age / time_, 0.0f, 1.0f) : 1.0f;
  return widthMultiplier_ * (startWidth_ + (endWidth_ - startWidth_) * f);
}

void TrailRenderer::advance(float deltaSeconds) {
  for (Point& p : points_) p.age += deltaSeconds;
  // Points are kept oldest first, so the expired ones form a prefix.
  auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age <= time_; });
  points_.erase(points_.begin(), firstAlive);
  if (!emitting_ || !isAttached()) return;
  Vector2 here = transform().position().xy();
  if (points_.empty() || (here - points_.back().position).length() >= minVertexDistance_)
    points_.push_back({here, 0});
}

void TrailRenderer::draw(WorldCanvas& canvas) const {
  // The ribbon runs through the recorded points and, while emitting, on to
  // the object itself so that it never lags a frame behind.
  std::vector<Point> path = points_;
  if (emitting_ && isAttached()) {
    Vector2 here = transform().position().xy();
    if (path.empty() || (here - path.back().position).sqrLength() > 1e-12f) path.push_back({here, 0});
  }
  if (path.size() < 2) return;

  // Each point gets two edge vertices, offset along the normal of the path
  // through its neighbours; consecutive pairs make a quad.
  std::vector<Vector2> left(path.size());
  std::vector<Vector2> right(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    Vector2 prev = path[i == 0 ? 0 : i - 1].position;
    Vector2 next = path[i + 1 < path.size() ? i + 1 : i].position;
    Vector2 dir = next - prev;
    float len = dir.length();
    Vector2 normal = len > 0 ? Vector2{-dir.y / len, dir.x / len} : Vector2{0, 1};
    float half = widthAt(path[i].age) * 0.5f;
    left[i] = path[i].position + normal * half;
    right[i] = path[i].position - normal * half;
  }
  std::vector<WorldCanvas::Vertex> vertices;
  vertices.reserve((path.size() - 1) * 6);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Color a = colorAt(path[i].age);
    Color b = colorAt(path[i + 1].age);
    WorldCanvas::Vertex la{left[i], a, {0, 0}}, ra{right[i], a, {0, 0}};
    WorldCanvas::Vertex lb{left[i + 1], b, {0, 0}}, rb{right[i + 1], b, {0, 0}};
    vertices.insert(vertices.end(), {la, ra, rb, la, rb, lb});
  }
  canvas.drawTriangles(vertices, Sprite());
}

}  // namespace platform
