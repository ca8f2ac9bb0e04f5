#pragma once

#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// A ribbon behind a moving object: while emitting, the object's position is
// recorded every frame it has moved at least minVertexDistance; each point
// lives `time` seconds. Colour runs from startColor at the newest point to
// endColor at a point about to expire, and the width from
// widthMultiplier * startWidth to widthMultiplier * endWidth.
//
// The points are world positions: the ribbon stays where the object was.
// Enabling the trail again starts an empty ribbon, so a character that is
// hidden, moved and shown again does not draw a streak across the jump.
class TrailRenderer : public Drawable {
 public:
  static constexpr float kDefaultTime = 1;                // seconds a point lives
  static constexpr float kDefaultMinVertexDistance = 0.1f;  // world units

  struct Point {
    Vector2 position;
    float age;  // seconds
  };

  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer&) = default;

  Color startColor() const { return startColor_; }
  void setStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void setEndColor(Color c) { endColor_ = c; }
  float widthMultiplier() const { return widthMultiplier_; }
  void setWidthMultiplier(float w) { widthMultiplier_ = w; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidths(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  float time() const { return time_; }
  void setTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void setMinVertexDistance(float d) { minVertexDistance_ = d; }
  bool emitting() const { return emitting_; }
  // Off: no new points; the ribbon shrinks away as its points expire.
  void setEmitting(bool emitting) { emitting_ = emitting; }

  // Oldest first.
  const std::vector<Point>& points() const { return points_; }
  void clear() { points_.clear(); }

  // Colour and width of a point of this age.
  Color colorAt(float age) const;
  float widthAt(float age) const;

  void advance(float deltaSeconds) override;
  void draw(WorldCanvas& canvas) const override;

 protected:
  void onEnable() override { points_.clear(); }

 private:
  Color startColor_ = Color::white();
  Color endColor_{1, 1, 1, 0};
  float widthMultiplier_ = 1;
  float startWidth_ = 1;
  float endWidth_ = 0;
  float time_ = kDefaultTime;
  float minVertexDistance_ = kDefaultMinVertexDistance;
  bool emitting_ = true;
  std::vector<Point> points_;
};

}  // namespace platform
