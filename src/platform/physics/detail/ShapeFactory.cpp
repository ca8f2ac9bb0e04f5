/*
 * Builds a circle directly, or a polygon in stages: near-duplicate points are dropped, the rest
 * are wrapped in a convex hull, and a hull that is too small is refused before b2PolygonShape::Set
 * sees it. The resulting value can go over the shape of a living fixture through reshape.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Box2D merges polygon points closer than half its linear slop; merging the
// same way here makes our hull test agree with the one in b2PolygonShape::Set.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;  // world units
// Below this area (world units squared) Box2D's centroid computation asserts.
constexpr float kMinArea = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero on a straight
// line. For (0,0), (1,0), (1,1) it is 1.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<b2Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const b2Vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Starts one before the last point, which already ends the lower chain; the bound lower keeps
  // that chain from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point again, so that repeat is cut off. Points all on one
  // line leave two entries, which make refuses.
  hull.resize(k - 1);
  return hull;
}

// Shoelace sum; positive because the hull runs counter-clockwise.
float area(const std::vector<b2Vec2>& polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const b2Vec2& a = polygon[i];
    const b2Vec2& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

}  // namespace

bool ShapeFactory::make(const ColliderShape& in, Box2DShape& out, std::string& error) {
  if (in.kind == ColliderShape::Kind::Circle) {
    out.isCircle = true;
    out.circle.m_p.Set(in.center.x, in.center.y);
    out.circle.m_radius = in.radius;
    return true;
  }
  std::vector<b2Vec2> points;
  for (int i = 0; i < in.count && i < ColliderShape::kMaxPoints; ++i) {
    const b2Vec2 p(in.points[i].x, in.points[i].y);
    const bool welded = std::any_of(points.begin(), points.end(), [&p](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
    });
    if (!welded) points.push_back(p);
  }
  const std::vector<b2Vec2> hull = convexHull(std::move(points));
  if (hull.size() < 3 || area(hull) <= kMinArea) {
    error = "fewer than three distinct points or no area";
    return false;
  }
  out.isCircle = false;
  out.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
  return true;
}

// The kinds must match before the casts below are valid. Assigning changes the shape object alone:
// the body's mass and the fixture's broad-phase boxes stay as they were until the caller refreshes
// them.
bool ShapeFactory::reshape(b2Fixture& fixture, const Box2DShape& shape) {
  b2Shape* current = fixture.GetShape();
  if (shape.isCircle != (current->GetType() == b2Shape::e_circle)) return false;
  if (shape.isCircle) {
    *static_cast<b2CircleShape*>(current) = shape.circle;
  } else {
    *static_cast<b2PolygonShape*>(current) = shape.polygon;
  }
  return true;
}

}  // namespace platform
