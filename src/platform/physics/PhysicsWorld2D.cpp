/*
 * Runs a Box2D world in step with the engine's objects. Component callbacks create, fill and drop
 * one PhysicsBody per object. Both steps and queries first pull the objects' transforms into
 * Box2D; a step then simulates, lets the bodies write back and gathers trigger touches, while the
 * contact tracker holds callbacks until dispatchContacts. Queries pass a filter into Box2D
 * callbacks and translate the answer into engine types. Worlds form a chain through the
 * current-world pointer, which the newest one takes over.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/KinematicTriggerScan.h"
#include "platform/physics/detail/LayerCollisionFilter.h"
#include "platform/physics/detail/PhysicsBody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

PhysicsWorld2D* currentWorld = nullptr;

// What "unlimited" means for a ray: Box2D needs an end point. A ten-minute
// song climbs about 6,300 units; a ray twice as long as that reaches anything
// in the course. Units.
constexpr float kUnboundedRayLength = 15000;

// Packs index and generation into one number: index 3, generation 2 gives 0x300000002. Handles
// that share an index but differ in generation get different keys.
std::uint64_t keyOf(const GameObject& object) {
  const HandleId id = object.handleId();
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Layer 5 with mask 0x20 shifts down to 1 and passes. The layer must stay within 0 to 31, as a
// wider shift is undefined.
bool inMask(const Collider& c, std::uint32_t mask) { return (mask >> c.gameObject().layer()) & 1u; }

// What a query may find: a collider in the mask, and a trigger only if asked.
struct QueryFilter {
  std::uint32_t mask;
  bool triggers;
  // Writes out even when it refuses the fixture, so callers use a local and keep it only on true.
  bool accepts(b2Fixture* fixture, Collider*& out) const {
    out = PhysicsBody::colliderOf(*fixture);
    return out && inMask(*out, mask) && (triggers || !fixture->IsSensor());
  }
};

// Box2D reports fixtures along a ray in no particular order. Each accepted hit shortens the ray to
// its own fraction, so the last one stored is the closest.
class ClosestHit : public b2RayCastCallback {
 public:
  explicit ClosestHit(QueryFilter filter) : filter_(filter) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider* c = nullptr;
    if (!filter_.accepts(fixture, c)) return -1;  // ignore, go on
    hit_ = c;
    point_ = point;
    normal_ = normal;
    fraction_ = fraction;
    return fraction;  // only nearer hits from now on
  }

  Collider* hit_ = nullptr;
  b2Vec2 point_;
  b2Vec2 normal_;
  float fraction_ = 1;

 private:
  QueryFilter filter_;
};

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, QueryFilter filter) : point_(point), filter_(filter) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* c = nullptr;
    // The box query matches bounding boxes only, so the exact shape is tested too. True continues
    // the search and false ends it: the first match wins.
    if (!filter_.accepts(fixture, c) || !fixture->TestPoint(point_)) return true;
    hit_ = c;
    return false;
  }

  Collider* hit_ = nullptr;

 private:
  b2Vec2 point_;
  QueryFilter filter_;
};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D()
    : previous_(currentWorld),
      filter_(std::make_unique<LayerCollisionFilter>()),
      contacts_(std::make_unique<ContactTracker>()),
      world_(std::make_unique<b2World>(b2Vec2(0, kDefaultGravityY))) {
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(contacts_.get());
  // A default definition makes a static body at the origin; it gets no fixture here, so nothing
  // collides with it.
  b2BodyDef ground;
  ground_ = world_->CreateBody(&ground);
  currentWorld = this;
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The engine removes every object before its subsystems, so normally
  // nothing is left here; if something is, its components forget the body.
  bodies_.clear();
  // These are plain pointers into bodies_, dangling once that is cleared.
  byObject_.clear();
  world_->SetContactListener(nullptr);
  if (currentWorld == this) currentWorld = previous_;
}

PhysicsWorld2D* PhysicsWorld2D::current() { return currentWorld; }

Vector2 PhysicsWorld2D::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld2D::setGravity(Vector2 gravity) {
  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  // Box2D skips sleeping bodies, so a resting one would not react to the new gravity until
  // something else woke it.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool PhysicsWorld2D::layersCollide(int a, int b) const { return filter_->layersCollide(a, b); }

// Without the refilter, pairs already in contact would go on under the old matrix.
void PhysicsWorld2D::setLayersCollide(int a, int b, bool collide) {
  filter_->setLayersCollide(a, b, collide);
  // Existing contacts are filtered again at the next step.
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

std::optional<RaycastHit2D> PhysicsWorld2D::raycast(Vector2 origin, Vector2 direction, float distance,
                                                    std::uint32_t layerMask, QueryTriggers triggers) {
  const float length = direction.length();
  // The negated comparisons also reject NaN, which a plain <= 0 test would let through.
  if (!(length > 0) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
  syncTransforms();
  const b2Vec2 from(origin.x, origin.y);
  // Direction (3, 4) has length 5 and becomes (0.6, 0.8), so reach is in world units whatever
  // length the caller passed.
  const b2Vec2 unit(direction.x / length, direction.y / length);
  const float reach = std::min(distance, kUnboundedRayLength);
  const QueryFilter filter{layerMask, hitsTriggers(triggers)};
  ClosestHit closest(filter);
  world_->RayCast(&closest, from, from + reach * unit);
  if (!closest.hit_) return std::nullopt;
  // Fraction 0.02 of a 15,000 unit ray is 300; the second ray is then cast 301 long.
  float hitDistance = closest.fraction_ * reach;
  if (reach > 100) {
    // The hit point is from + fraction * (to - from) in floats: on a very long
    // ray it is off by millimetres. A second ray just past the hit is exact.
    const float shortReach = std::min(reach, hitDistance + 1);
    ClosestHit near(filter);
    world_->RayCast(&near, from, from + shortReach * unit);
    // If rounding makes the shorter ray miss, the first answer stands.
    if (near.hit_) {
      closest = near;
      hitDistance = near.fraction_ * shortReach;
    }
  }
  return RaycastHit2D{{closest.point_.x, closest.point_.y}, {closest.normal_.x, closest.normal_.y}, hitDistance,
                      closest.hit_};
}

Collider* PhysicsWorld2D::overlapPoint(Vector2 point, std::uint32_t layerMask, QueryTriggers triggers) {
  syncTransforms();
  const b2Vec2 p(point.x, point.y);
  PointQuery query(p, QueryFilter{layerMask, hitsTriggers(triggers)});
  // A box of zero size is enough to find the candidates around the point.
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  world_->QueryAABB(&query, box);
  return query.hit_;
}

void PhysicsWorld2D::syncTransforms() {
  for (const auto& body : bodies_) body->syncFromTransform();
}

// The order matters: game code's transform writes must reach Box2D before the step, and afterStep
// must see its results. Callbacks are not delivered here.
void PhysicsWorld2D::simulate(float seconds) {
  syncTransforms();
  for (const auto& body : bodies_) body->beforeStep();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  for (const auto& body : bodies_) body->afterStep();
  // Box2D makes no contacts between two bodies when neither is dynamic, so kinematic trigger
  // touches are looked for separately, after the poses are final.
  contacts_->setScannedTouches(KinematicTriggerScan::scan(*world_, *filter_));
}

void PhysicsWorld2D::fixedStep(Engine& engine) { simulate(engine.time().fixedDeltaTime()); }

void PhysicsWorld2D::dispatchContacts(Engine&) { contacts_->dispatch(); }

// A rigid body and the colliders on one object share this body, whichever is added first. The
// map's pointers stay valid as the vector grows because each body is allocated on its own.
PhysicsBody& PhysicsWorld2D::bodyFor(GameObject& object) {
  auto it = byObject_.find(keyOf(object));
  if (it != byObject_.end()) return *it->second;
  bodies_.push_back(std::make_unique<PhysicsBody>(*this, object));
  PhysicsBody& body = *bodies_.back();
  byObject_.emplace(keyOf(object), &body);
  return body;
}

// Frees the body when nothing is attached to it any more, so the caller must not touch the
// reference afterwards. The map entry goes first, found by pointer.
void PhysicsWorld2D::dropIfEmpty(PhysicsBody& body) {
  if (!body.empty()) return;
  for (auto it = byObject_.begin(); it != byObject_.end(); ++it) {
    if (it->second == &body) {
      byObject_.erase(it);
      break;
    }
  }
  std::erase_if(bodies_, [&body](const std::unique_ptr<PhysicsBody>& p) { return p.get() == &body; });
}

void PhysicsWorld2D::componentAdded(Component& component) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
    bodyFor(rb->gameObject()).attach(*rb);
  } else if (auto* c = dynamic_cast<Collider*>(&component)) {
    bodyFor(c->gameObject()).attach(*c);
  }
}

void PhysicsWorld2D::componentEnabled(Component& component) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
    // Recorded even without a body, before applyEnabled runs.
    rb->live_ = true;
    if (rb->body_) rb->body_->applyEnabled();
  } else if (auto* c = dynamic_cast<Collider*>(&component)) {
    if (c->body_) c->body_->createFixture(*c);
  }
}

void PhysicsWorld2D::componentDisabled(Component& component) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
    rb->live_ = false;
    if (rb->body_) rb->body_->applyEnabled();
  } else if (auto* c = dynamic_cast<Collider*>(&component)) {
    // Only the fixture goes; the collider stays attached, so enabling it again can build a new
    // one.
    if (c->body_) c->body_->destroyFixture(*c);
  }
}

void PhysicsWorld2D::componentRemoved(Component& component) {
  // Read before detaching, so that the emptiness check at the end does not depend on what detach
  // leaves in the component.
  PhysicsBody* body = nullptr;
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
    body = rb->body_;
    if (body) body->detach(*rb);
  } else if (auto* c = dynamic_cast<Collider*>(&component)) {
    body = c->body_;
    if (body) body->detach(*c);
    // Still alive here, for the last time: its partners hear of it now.
    contacts_->flushExitsOf(*c);
  }
  if (body) dropIfEmpty(*body);
}

}  // namespace platform
