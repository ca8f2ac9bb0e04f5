#include "platform/physics/detail/PhysicsBody.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <typeinfo>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_wheel_joint.h>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/ShapeFactory.h"
#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

b2BodyType toBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld2D& world, GameObject& object) : world_(&world), object_(object) {
  const Transform& t = object.transform();
  const Vector3 p = t.position();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(p.x, p.y);
  def.angle = t.rotation() * kRadiansPerDegree;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_.reset(world.box2d().CreateBody(&def));
  revision_ = t.revision();
  syncedPosition_ = body_->GetPosition();
  syncedAngle_ = body_->GetAngle();
}

PhysicsBody::~PhysicsBody() {
  freezeX_.reset();
  // Fixtures first, one by one, while their colliders are alive: their
  // contacts end through the tracker like any other.
  for (Collider* c : colliders_) {
    destroyFixture(*c);
    c->body_ = nullptr;
  }
  if (rigidbody_) rigidbody_->body_ = nullptr;
}

Collider* PhysicsBody::colliderOf(b2Fixture& fixture) {
  return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

int PhysicsBody::filterLayerOf(b2Fixture& fixture) {
  const Collider* c = colliderOf(fixture);
  return c ? c->filterLayer_ : 0;
}

void PhysicsBody::attach(Rigidbody2D& rb) {
  rigidbody_ = &rb;
  rb.body_ = this;
  b2Body& b = *body_;
  b.SetGravityScale(rb.gravityScale_);
  b.SetLinearDamping(rb.drag_);
  b.SetAngularDamping(rb.angularDrag_);
  applyType();
  b.SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
  b.SetAngularVelocity(rb.angularVelocity_ * kRadiansPerDegree);
  applyConstraints();
  applyEnabled();
}

void PhysicsBody::detach(Rigidbody2D& rb) {
  if (rigidbody_ != &rb) return;
  rb.velocity_ = rb.velocity();
  rb.angularVelocity_ = rb.angularVelocity();
  rigidbody_ = nullptr;
  rb.body_ = nullptr;
  // Its colliders stay as static obstacles.
  applyConstraints();
  applyType();
  applyEnabled();
}

void PhysicsBody::attach(Collider& c) {
  c.body_ = this;
  colliders_.push_back(&c);
}

void PhysicsBody::detach(Collider& c) {
  destroyFixture(c);
  c.body_ = nullptr;
  std::erase(colliders_, &c);
}

void PhysicsBody::createFixture(Collider& c) {
  if (c.fixture_) return;
  GameObject& o = c.gameObject();
  const Vector3 scale = o.transform().lossyScale();
  c.builtScale_ = {scale.x, scale.y};
  c.filterLayer_ = o.layer();
  ColliderShape outline;
  Box2DShape shape;
  std::string error = "no outline";
  if (!c.describe(c.builtScale_, outline) || !ShapeFactory::make(outline, shape, error)) {
    Log::warning("physics: " + std::string(typeid(c).name()) + " on '" + o.name() + "': no shape (" + error + ")");
    return;
  }
  b2FixtureDef def;
  def.shape = &shape.shape();
  def.density = 1;  // only the centre of mass depends on it; applyMass sets the mass
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.fixture_ = body_->CreateFixture(&def);
  applyMass();
}

void PhysicsBody::wakeTouching(const b2Fixture* only) {
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
    if (!only || e->contact->GetFixtureA() == only || e->contact->GetFixtureB() == only) e->other->SetAwake(true);
}

void PhysicsBody::destroyFixture(Collider& c) {
  if (!c.fixture_) return;
  // Box2D leaves a sleeping body asleep when what it rests on disappears: it
  // would hang in the air.
  wakeTouching(c.fixture_);
  body_->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  world_->contacts().forget(c);
  applyMass();
}

void PhysicsBody::colliderChanged(Collider& c) {
  if (!c.fixture_) {
    // A shape that could not be built before may be buildable now.
    if (c.isActiveAndEnabled()) createFixture(c);
    return;
  }
  c.fixture_->SetSensor(c.isTrigger_);
  c.fixture_->SetFriction(c.friction_);
  c.fixture_->SetRestitution(c.bounciness_);
  // Box2D mixes the two fixtures' materials once, when a contact is made; a
  // contact that goes on would keep the old mix.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    if (e->contact->GetFixtureA() != c.fixture_ && e->contact->GetFixtureB() != c.fixture_) continue;
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
  rebuildShape(c);
}

void PhysicsBody::rebuildShape(Collider& c) {
  const Vector3 scale = c.transform().lossyScale();
  c.builtScale_ = {scale.x, scale.y};
  ColliderShape outline;
  Box2DShape shape;
  std::string error;
  if (!c.describe(c.builtScale_, outline) || !ShapeFactory::make(outline, shape, error) ||
      !ShapeFactory::reshape(*c.fixture_, shape)) {
    destroyFixture(c);
    createFixture(c);
    return;
  }
  // The broad phase still holds the old outline's box; Box2D refreshes it for
  // moving bodies only, and SetTransform is its public way to do it for all.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  body_->SetAwake(true);
  applyMass();
}

void PhysicsBody::applyType() {
  const b2BodyType type = rigidbody_ ? toBox2D(rigidbody_->type_) : b2_staticBody;
  if (body_->GetType() == type) return;
  // SetType drops the body's contacts; Box2D finds them again one step
  // later and reports them touching the step after. Hold on to those pairs
  // meanwhile, or a cube turned dynamic in its own enter callback would exit
  // and enter again.
  for (Collider* c : colliders_) world_->contacts().hold(*c);
  wakeTouching(nullptr);
  body_->SetType(type);
  applyMass();
}

void PhysicsBody::applyEnabled() {
  const bool enabled = rigidbody_ ? rigidbody_->live_ && rigidbody_->simulated_ : true;
  if (body_->IsEnabled() == enabled) return;
  if (!enabled) wakeTouching(nullptr);
  body_->SetEnabled(enabled);
  // A body that fell asleep before it was switched off would otherwise hang
  // in the air when it comes back.
  if (enabled) body_->SetAwake(true);
}

bool PhysicsBody::freezesX() const {
  return rigidbody_ && hasConstraint(rigidbody_->constraints_, RigidbodyConstraints2D::FreezePositionX);
}

void PhysicsBody::applyConstraints() {
  const bool freezeRotation =
      rigidbody_ && hasConstraint(rigidbody_->constraints_, RigidbodyConstraints2D::FreezeRotation);
  if (body_->IsFixedRotation() != freezeRotation) body_->SetFixedRotation(freezeRotation);
  if (freezesX()) {
    anchorFreezeX();
  } else {
    freezeX_.reset();
  }
  applyMass();  // SetFixedRotation recomputes the mass from the fixtures
}

void PhysicsBody::anchorFreezeX() {
  freezeX_.reset();
  frozenX_ = body_->GetPosition().x;
  b2WheelJointDef def;
  def.Initialize(&world_->ground(), body_.get(), body_->GetPosition(), b2Vec2(0, 1));
  freezeX_.reset(world_->box2d().CreateJoint(&def));
}

void PhysicsBody::applyMass() {
  if (!rigidbody_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  // Keep the shapes' distribution (centre and inertia) but the body's mass.
  const float ratio = data.mass > 0 ? rigidbody_->mass_ / data.mass : 1;
  data.mass = rigidbody_->mass_;
  data.I *= ratio;
  body_->SetMassData(&data);
}

void PhysicsBody::syncFromTransform() {
  GameObject* o = object_.get();
  if (!o) return;
  const Transform& t = o->transform();
  const std::uint64_t revision = t.revision();
  if (revision != revision_) {
    revision_ = revision;
    const Vector3 p = t.position();
    const b2Vec2 position(p.x, p.y);
    const float angle = t.rotation() * kRadiansPerDegree;
    if (position != syncedPosition_ || angle != syncedAngle_) {
      body_->SetTransform(position, angle);
      syncedPosition_ = position;
      syncedAngle_ = angle;
      if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
      if (freezeX_) anchorFreezeX();
    }
    const Vector3 s = t.lossyScale();
    for (Collider* c : colliders_)
      if (c->fixture_ && (c->builtScale_.x != s.x || c->builtScale_.y != s.y)) rebuildShape(*c);
  }
  for (Collider* c : colliders_) {
    if (c->fixture_ && c->filterLayer_ != o->layer()) {
      c->filterLayer_ = o->layer();
      c->fixture_->Refilter();
    }
  }
}

void PhysicsBody::beforeStep() {
  if (!freezesX()) return;
  const b2Vec2 v = body_->GetLinearVelocity();
  if (v.x != 0) body_->SetLinearVelocity(b2Vec2(0, v.y));
}

void PhysicsBody::afterStep() {
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  if (freezesX()) {
    if (body_->GetPosition().x != frozenX_)
      body_->SetTransform(b2Vec2(frozenX_, body_->GetPosition().y), body_->GetAngle());
    beforeStep();  // the joint leaves a residue of x velocity
  }
  const b2Vec2 position = body_->GetPosition();
  const float angle = body_->GetAngle();
  GameObject* o = object_.get();
  if (!o || (position == syncedPosition_ && angle == syncedAngle_)) return;
  Transform& t = o->transform();
  // Only what moved is written, so a body that does not turn keeps the
  // rotation exactly as game code wrote it (degrees do not survive a round
  // trip through radians).
  if (position != syncedPosition_) t.setPosition({position.x, position.y, t.position().z});
  if (angle != syncedAngle_) t.setRotation(angle / kRadiansPerDegree);
  syncedPosition_ = position;
  syncedAngle_ = angle;
  revision_ = t.revision();
}

}  // namespace platform
