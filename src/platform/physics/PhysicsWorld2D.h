#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/Vector2.h"

class b2Body;
class b2World;

namespace platform {

class Collider;
class ContactTracker;
class GameObject;
class LayerCollisionFilter;
class PhysicsBody;

// The physics subsystem: one Box2D world for the engine's objects. Add it
// before any object with a Rigidbody2D or a collider exists:
//
//   engine.addSubsystem<platform::PhysicsWorld2D>();
//
// Each fixed step (after the behaviours' fixedUpdate) it teleports the bodies
// whose transforms game code wrote, steps Box2D once by the fixed step, and
// writes the bodies' poses back into their transforms; then it delivers the
// step's contact callbacks. Game code uses Physics2D for queries and settings.
class PhysicsWorld2D : public Subsystem {
 public:
  static constexpr float kDefaultGravityY = -9.81f;  // world units per second squared
  // Box2D's recommended iteration counts: fewer lets stacks sag and joints
  // stretch, more buys nothing visible for a few hundred bodies.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The most recently made world that still exists (what Physics2D uses).
  static PhysicsWorld2D* current();

  Vector2 gravity() const;
  void setGravity(Vector2 gravity);
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);

  std::optional<RaycastHit2D> raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                                      QueryTriggers triggers = QueryTriggers::UseSetting);
  Collider* overlapPoint(Vector2 point, std::uint32_t layerMask, QueryTriggers triggers = QueryTriggers::UseSetting);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Brings every body to its object's current pose, scale and layer; done
  // before each step and each query.
  void syncTransforms();
  // One simulation step of the given length without contact dispatch (the
  // engine calls fixedStep, which uses the fixed step length).
  void simulate(float seconds);
  std::size_t bodyCount() const { return bodies_.size(); }

  void fixedStep(Engine& engine) override;
  void dispatchContacts(Engine& engine) override;
  void componentAdded(Component& component) override;
  void componentEnabled(Component& component) override;
  void componentDisabled(Component& component) override;
  void componentRemoved(Component& component) override;

 private:
  // The Box2D side stays inside the physics layer: bodies are made, joined
  // and unhooked from contacts through these, and nothing else may reach them.
  friend class PhysicsBody;
  b2World& box2d() { return *world_; }
  b2Body& ground() { return *ground_; }
  ContactTracker& contacts() { return *contacts_; }

  PhysicsBody& bodyFor(GameObject& object);
  void dropIfEmpty(PhysicsBody& body);
  bool hitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseSetting ? queriesHitTriggers_ : triggers == QueryTriggers::Hit;
  }

  PhysicsWorld2D* previous_;
  // The filter and the listener are handed to the world: declared before it
  // so that they outlive it.
  std::unique_ptr<LayerCollisionFilter> filter_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // the fixed end of freeze-x joints; the world frees it
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::unordered_map<std::uint64_t, PhysicsBody*> byObject_;
  bool queriesHitTriggers_ = true;
};

}  // namespace platform
