/*
 * Builds a small physics world in code and advances it by hand, so that a test decides exactly how
 * much time passes. Boxes, bodies and the floor are made in the runner's world and handed back by
 * reference, and steps() then runs whole frames. Contact callbacks are turned into text lines that
 * go into one shared journal in the order they arrive, where linesOf() picks out those of one
 * object.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

namespace physics_test {

// Writes "<own object> <callback> <other object>#<other tag>" for every
// contact callback it gets.
class ContactLog : public platform::Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>& journal) : journal_(&journal) {}

  void onCollisionEnter(const platform::Collision& c) override { note("enter", c.gameObject()); }
  void onCollisionStay(const platform::Collision& c) override { note("stay", c.gameObject()); }
  void onCollisionExit(const platform::Collision& c) override { note("exit", c.gameObject()); }
  void onTriggerEnter(platform::Collider& c) override { note("trigger-enter", c.gameObject()); }
  void onTriggerExit(platform::Collider& c) override { note("trigger-exit", c.gameObject()); }

 private:
  void note(const char* what, const platform::GameObject& other) {
    journal_->push_back(gameObject().name() + " " + what + " " + other.name() + "#" + other.tag());
  }
  // Not owned: it points at the scene's vector, so the logs of several objects write into one
  // list.
  std::vector<std::string>* journal_;
};

// One engine on 0.02 s frames (one fixed step per frame) with physics.
class PhysicsScene {
 public:
  PhysicsScene() : physics(run.engine().addSubsystem<platform::PhysicsWorld2D>()) {}

  // The size is the full width and height around the position: size 1 at x = 3 spans 2.5..3.5.
  platform::GameObject& box(const std::string& name, platform::Vector2 position, platform::Vector2 size = {1, 1}) {
    platform::GameObject& o = run.world().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<platform::BoxCollider2D>(size);
    return o;
  }
  platform::Rigidbody2D& dynamicBox(const std::string& name, platform::Vector2 position,
                                    platform::Vector2 size = {1, 1}) {
    return box(name, position, size).addComponent<platform::Rigidbody2D>();
  }
  // The box is 1 high and centred half a unit under top, which puts its upper face exactly at top.
  // By default it spans y -1..0 and x -10..10.
  platform::GameObject& floor(float top = 0) { return box("Floor", {0, top - 0.5f}, {20, 1}); }
  void log(platform::GameObject& o) { o.addComponent<ContactLog>(journal); }

  // Each step is 0.02 s, so steps(50) is one second.
  void steps(int n) { run.run(n); }
  // Journal lines that start with the prefix (an object name).
  std::vector<std::string> linesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    // The space after the prefix keeps "Box" from also matching an object called "Box2".
    for (const std::string& line : journal)
      if (line.rfind(prefix + " ", 0) == 0) out.push_back(line);
    return out;
  }

  // Must stay declared before physics, which is initialized from it: members are built in the
  // order of declaration.
  platform::HeadlessRunner run{0.02};
  platform::PhysicsWorld2D& physics;
  std::vector<std::string> journal;
};

}  // namespace physics_test
