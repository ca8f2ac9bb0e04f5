#pragma once

#include <cmath>

#include "platform/runtime/Vector2.h"

namespace platform {

// A position or scale with depth: x right, y up, z away from the viewer (the
// game camera sits at z = -10 looking towards +z).
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vector3() = default;
  Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  Vector2 xy() const { return {x, y}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3, Vector3) = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

}  // namespace platform
