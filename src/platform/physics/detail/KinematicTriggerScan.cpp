/*
 * Finds trigger overlaps between bodies that are not dynamic. For each shape of an enabled
 * kinematic body, scan asks the broad phase for fixtures near its box, and Query filters these
 * from the cheap tests to the exact one, adding what remains to a map shared by all queries of the
 * scan.
 */
#include "platform/physics/detail/KinematicTriggerScan.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/LayerCollisionFilter.h"
#include "platform/physics/detail/PhysicsBody.h"

namespace platform {

namespace {

class Query : public b2QueryCallback {
 public:
  Query(b2Fixture& fixture, LayerCollisionFilter& filter, ContactTracker::TouchMap& out)
      : fixture_(fixture), filter_(filter), out_(out) {}

  // Each path returns true because false would end the query and miss the remaining fixtures.
  bool ReportFixture(b2Fixture* other) override {
    const b2Body* body = fixture_.GetBody();
    const b2Body* otherBody = other->GetBody();
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own business
    if (!fixture_.IsSensor() && !other->IsSensor()) return true;
    if (!filter_.ShouldCollide(&fixture_, other)) return true;
    // The broad phase compares only enlarged boxes, so shapes that it reports may still be apart.
    if (!b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, body->GetTransform(), otherBody->GetTransform()))
      return true;
    Collider* a = PhysicsBody::colliderOf(fixture_);
    // began takes the map's size before insertion: the first pair gets 0, the second 1.
    // ContactTracker uses this order to number new pairs.
    Collider* b = PhysicsBody::colliderOf(*other);
    // Two kinematic triggers find each other twice; the first find counts.
    if (a && b)
      out_.try_emplace(ContactPairKey::of(a->handleId(), b->handleId()),
                       ContactTracker::Touch{a, b, nullptr, true, out_.size()});
    return true;
  }

 private:
  b2Fixture& fixture_;
  LayerCollisionFilter& filter_;
  ContactTracker::TouchMap& out_;
};

}  // namespace

ContactTracker::TouchMap KinematicTriggerScan::scan(b2World& world, LayerCollisionFilter& filter) {
  ContactTracker::TouchMap found;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    // A disabled body has no broad-phase proxies, so GetAABB(0) would have no box to read.
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Query query(*f, filter, found);
      world.QueryAABB(&query, f->GetAABB(0));
    }
  }
  return found;
}

}  // namespace platform
