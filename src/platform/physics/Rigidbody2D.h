#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

class b2Body;

namespace platform {

class PhysicsBody;

enum class RigidbodyType2D {
  Dynamic,    // moved by gravity, forces and contacts
  Kinematic,  // moved only by its velocity; pushes dynamic bodies, is never pushed
  Static,     // does not move unless its transform is written
};

// Bit flags; combine with |.
enum class RigidbodyConstraints2D : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezeRotation = 2,
  FreezePositionXAndRotation = 3,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

// Puts its object under the physics simulation: after every fixed step the
// object's transform follows the body, and a transform written by game code
// teleports the body at the next step. The colliders of the same object are
// its shapes.
//
// Settings may be made at any time, also on templates and inactive objects;
// they take effect in the world at once. Velocity is in world units per
// second, angular velocity in degrees per second (counter-clockwise).
//
// Mass is the body's own setting (default 1), not derived from the collider
// sizes, so that a scaled character weighs the same as an unscaled one.
//
// Deactivating the object, disabling this component or setting simulated
// false takes the body out of the world (its contacts end); it keeps its
// velocity for when it comes back.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Linear damping, per second: velocity shrinks by 1 / (1 + drag * step) each step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints2D constraints);

  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  float mass() const { return mass_; }
  void setMass(float mass);  // > 0

  Vector2 velocity() const;
  void setVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);

  // Both act over the next fixed step (a force, not an impulse); dynamic bodies only.
  void addForce(Vector2 force);
  void addTorque(float torque);

  // Where the simulation has the body (the transform shows the same after a step).
  Vector2 position() const;
  bool isInSimulation() const;

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld2D;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;
  float mass_ = 1;
  // Kept while there is no Box2D body (templates, before the first activation).
  Vector2 velocity_;
  float angularVelocity_ = 0;

  // Physics-world state; never copied.
  PhysicsBody* body_ = nullptr;
  bool live_ = false;  // enabled on an active object
};

}  // namespace platform
