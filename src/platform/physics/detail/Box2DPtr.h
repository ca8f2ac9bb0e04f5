#pragma once

#include <memory>

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

namespace platform {

// Owning pointers for what a b2World hands out through Create/Destroy. The
// world frees whatever is left when it goes, so every BodyPtr and JointPtr
// must be gone before their b2World (PhysicsWorld2D declares them after it).
// A body takes its joints with it: reset a JointPtr before its body.
struct BodyDeleter {
  void operator()(b2Body* body) const { body->GetWorld()->DestroyBody(body); }
};
using BodyPtr = std::unique_ptr<b2Body, BodyDeleter>;

struct JointDeleter {
  void operator()(b2Joint* joint) const { joint->GetBodyA()->GetWorld()->DestroyJoint(joint); }
};
using JointPtr = std::unique_ptr<b2Joint, JointDeleter>;

}  // namespace platform
