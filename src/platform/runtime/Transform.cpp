/*
 * Computes world poses on demand by walking up the parents; only local values are stored. World
 * setters convert their argument into the parent's space and go through the local setters, which
 * also raise the revision counter. Nothing is cached, so a parent's change shows in its children
 * at the next read.
 */
#include "platform/runtime/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Turns x and y counter-clockwise and leaves z alone: (1, 0) by 90 degrees gives (0, 1), up to
// rounding.
Vector3 rotateZ(Vector3 v, float degrees) {
  if (degrees == 0) return v;  // keeps unrotated hierarchies exact
  const float r = degrees * kRadiansPerDegree;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A parent flattened to 0 on an axis (the game writes depth scale 0 all the
// time) has no inverse there; the child's local value on that axis is then
// arbitrary and we keep 0 instead of dividing by zero.
float divideOrZero(float value, float scale) { return scale == 0 ? 0 : value / scale; }

}  // namespace

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  ++revision_;
}

void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++revision_;
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  ++revision_;
}

const Transform* Transform::parentTransform() const {
  const GameObject* parent = owner_->parent();
  return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::transformPoint(Vector3 local) const {
  const Vector3 s = lossyScale();
  const Vector3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
  return position() + rotateZ(scaled, rotation());
}

// Undoes transformPoint in reverse order: translation, rotation, then scale. For an object at the
// origin, turned 90 degrees and scaled (2, 2), world (0, 2) turns back to (2, 0) and divides to
// (1, 0).
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  const Vector3 s = lossyScale();
  const Vector3 unrotated = rotateZ(world - position(), -rotation());
  return {divideOrZero(unrotated.x, s.x), divideOrZero(unrotated.y, s.y), divideOrZero(unrotated.z, s.z)};
}

Vector3 Transform::position() const {
  const Transform* parent = parentTransform();
  return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
  const Transform* parent = parentTransform();
  setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

float Transform::rotation() const {
  const Transform* parent = parentTransform();
  return parent ? parent->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
  const Transform* parent = parentTransform();
  // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
  setLocalRotation(parent ? degrees - parent->rotation() : degrees);
}

Vector3 Transform::lossyScale() const {
  const Transform* parent = parentTransform();
  if (!parent) return localScale_;
  const Vector3 p = parent->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Each counter only rises, so a write to a parent alters the sum for every descendant without
// visiting them.
std::uint64_t Transform::revision() const {
  const Transform* parent = parentTransform();
  return parent ? revision_ + parent->revision() : revision_;
}

void Transform::copyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  // The counter is raised, not copied, so that this transform's own count never steps back.
  ++revision_;
}

}  // namespace platform
