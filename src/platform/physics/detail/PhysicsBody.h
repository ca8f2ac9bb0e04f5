#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/detail/Box2DPtr.h"
#include "platform/runtime/Handle.h"

class b2Fixture;

namespace platform {

class Collider;
class GameObject;
class PhysicsWorld2D;
class Rigidbody2D;

// The Box2D body of one world object: the object's Rigidbody2D sets its type
// and settings, each enabled Collider of the object is one fixture on it, and
// without a Rigidbody2D it is a static body. Made by PhysicsWorld2D when the
// object gets its first physics component and dropped with the last one.
// Internal to the physics layer; components reach it through their body_.
//
// Freezing x: Box2D has no per-axis lock. A wheel joint to a ground body,
// axis y, no spring, holds the body's origin on the vertical line through
// frozenX_, and the solver knows it, so a body frozen in x against a slope is
// held by the slope instead of being pushed sideways and pulled back. The
// joint is soft like every Box2D constraint, so after each step x is also set
// back exactly and the x velocity cleared. Rotation uses Box2D's own fixed
// rotation. A teleport re-anchors the line at the new x.
class PhysicsBody {
 public:
  PhysicsBody(PhysicsWorld2D& world, GameObject& object);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  b2Body& box2d() { return *body_; }
  const b2Body& box2d() const { return *body_; }
  PhysicsWorld2D& world() const { return *world_; }

  void attach(Rigidbody2D& rigidbody);
  void detach(Rigidbody2D& rigidbody);
  void attach(Collider& collider);
  void detach(Collider& collider);
  bool empty() const { return !rigidbody_ && colliders_.empty(); }

  void createFixture(Collider& collider);
  void destroyFixture(Collider& collider);
  // Shape, trigger flag or material changed.
  void colliderChanged(Collider& collider);

  // Rigid-body settings to Box2D.
  void applyType();
  void applyEnabled();
  void applyConstraints();
  void applyMass();

  // Before a step or a query: a pose, scale or layer written by game code.
  void syncFromTransform();
  void beforeStep();
  // After a step: the transform follows the body.
  void afterStep();

  // Every fixture made here carries its Collider as user data (createFixture
  // stores it); nullptr for a fixture made elsewhere.
  static Collider* colliderOf(b2Fixture& fixture);
  static int filterLayerOf(b2Fixture& fixture);

 private:
  bool freezesX() const;
  void anchorFreezeX();
  void rebuildShape(Collider& collider);
  // Wakes the bodies touching this body (only that fixture, if given).
  void wakeTouching(const b2Fixture* only);

  PhysicsWorld2D* world_;
  ObjectRef object_;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<Collider*> colliders_;
  BodyPtr body_;
  JointPtr freezeX_;  // after body_: a joint must go before its body
  std::uint64_t revision_ = 0;
  b2Vec2 syncedPosition_;  // the pose the transform and the body last agreed on
  float syncedAngle_ = 0;  // radians
  float frozenX_ = 0;
};

}  // namespace platform
