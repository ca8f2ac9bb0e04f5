#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <vector>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/ContactDelivery.h"
#include "platform/physics/detail/PhysicsBody.h"

namespace platform {

namespace {

using Kind = ContactDelivery::Kind;

struct Event {
  ContactPairKey key;
  Handle<Collider> a;
  Handle<Collider> b;
  bool trigger = false;
  std::uint64_t began = 0;
  bool hasPoint = false;
  Vector2 point;
  Vector2 normalAtoB;  // from a's collider towards b's
};

void deliverPair(Kind kind, const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  const Vector2 towardsA{-e.normalAtoB.x, -e.normalAtoB.y};
  ContactDelivery::deliver(kind, *a, *b, e.point, towardsA, e.hasPoint);
  // The first delivery may have destroyed or disabled either side.
  a = e.a.get();
  b = e.b.get();
  if (a && b) ContactDelivery::deliver(kind, *b, *a, e.point, e.normalAtoB, e.hasPoint);
}

void byBeginning(std::vector<Event>& events) {
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.began < y.began; });
}

Event eventOf(const ContactPairKey& key, const ContactTracker::Touch& t, std::uint64_t began) {
  Event e{key, t.a, t.b, t.trigger, began};
  if (!t.contact || t.trigger) return e;
  const int count = t.contact->GetManifold()->pointCount;
  if (count == 0) return e;
  b2WorldManifold m;
  t.contact->GetWorldManifold(&m);
  b2Vec2 sum(0, 0);
  for (int i = 0; i < count; ++i) sum += m.points[i];
  sum *= 1.0f / static_cast<float>(count);
  // Box2D's normal points from fixture A to fixture B; a may be either.
  const bool aIsFixtureA = PhysicsBody::colliderOf(*t.contact->GetFixtureA()) == t.a.get();
  const b2Vec2 n = aIsFixtureA ? m.normal : -m.normal;
  e.hasPoint = true;
  e.point = {sum.x, sum.y};
  e.normalAtoB = {n.x, n.y};
  return e;
}

}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider* a = PhysicsBody::colliderOf(*contact->GetFixtureA());
  Collider* b = PhysicsBody::colliderOf(*contact->GetFixtureB());
  if (!a || !b) return;
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  touching_[ContactPairKey::of(a->handleId(), b->handleId())] = Touch{a, b, contact, trigger, nextBegan_++};
}

void ContactTracker::setScannedTouches(TouchMap touches) {
  std::vector<Touch*> fresh;
  for (auto& [key, touch] : touches) {
    auto known = scanned_.find(key);
    if (known != scanned_.end()) touch.began = known->second.began;
    else fresh.push_back(&touch);
  }
  // The scan numbered its finds; new pairs join the count in that order.
  std::stable_sort(fresh.begin(), fresh.end(), [](const Touch* x, const Touch* y) { return x->began < y->began; });
  for (Touch* t : fresh) t->began = nextBegan_++;
  scanned_ = std::move(touches);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider* a = PhysicsBody::colliderOf(*contact->GetFixtureA());
  Collider* b = PhysicsBody::colliderOf(*contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(ContactPairKey::of(a->handleId(), b->handleId()));
  // Only the contact that began the pair ends it (a pair has one contact,
  // but a stale end must never drop a fresh begin).
  if (it != touching_.end() && it->second.contact == contact) touching_.erase(it);
}

void ContactTracker::forget(const Collider& collider) {
  const HandleId id = collider.handleId();
  std::erase_if(touching_, [id](const auto& entry) { return entry.first.involves(id); });
  std::erase_if(scanned_, [id](const auto& entry) { return entry.first.involves(id); });
}

void ContactTracker::hold(const Collider& collider) {
  const HandleId id = collider.handleId();
  for (const auto& entry : reported_)
    if (entry.first.involves(id)) held_[entry.first] = 1;
}

void ContactTracker::dispatch() {
  // Exits first: when the character moves from one obstacle tile onto the
  // next in one step, the handler that clears "standing on a block" on exit
  // must run before the one that sets it on enter.
  std::vector<Event> exits, enters, stays;
  for (auto it = reported_.begin(); it != reported_.end();) {
    auto held = held_.find(it->first);
    if (touching(it->first) || (held != held_.end() && held->second > 0)) {
      ++it;
      continue;
    }
    exits.push_back(Event{it->first, it->second.a, it->second.b, it->second.trigger, it->second.began});
    it = reported_.erase(it);
  }
  for (auto it = held_.begin(); it != held_.end();) it = --it->second <= 0 ? held_.erase(it) : std::next(it);
  auto collect = [&](const TouchMap& touches) {
    for (const auto& [key, touch] : touches) {
      auto r = reported_.find(key);
      if (r == reported_.end()) {
        enters.push_back(eventOf(key, touch, touch.began));
      } else if (!r->second.trigger) {
        stays.push_back(eventOf(key, touch, r->second.began));
      }
    }
  };
  collect(touching_);
  collect(scanned_);
  byBeginning(exits);
  byBeginning(stays);
  byBeginning(enters);

  for (const Event& e : exits) deliverPair(e.trigger ? Kind::TriggerExit : Kind::CollisionExit, e);
  for (const Event& e : stays)
    if (touching(e.key) && reported_.count(e.key)) deliverPair(Kind::CollisionStay, e);
  for (const Event& e : enters) {
    // An earlier callback of this dispatch may have ended the pair already;
    // then it never entered, and must not exit later either.
    if (!touching(e.key) || reported_.count(e.key) || !e.a.get() || !e.b.get()) continue;
    reported_[e.key] = Reported{e.a, e.b, e.trigger, e.began};
    deliverPair(e.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, e);
  }
}

void ContactTracker::flushExitsOf(const Collider& collider) {
  const HandleId id = collider.handleId();
  std::vector<Event> exits;
  for (auto it = reported_.begin(); it != reported_.end();) {
    if (!it->first.involves(id) || touching(it->first)) {
      ++it;
      continue;
    }
    exits.push_back(Event{it->first, it->second.a, it->second.b, it->second.trigger, it->second.began});
    it = reported_.erase(it);
  }
  byBeginning(exits);
  for (const Event& e : exits) deliverPair(e.trigger ? Kind::TriggerExit : Kind::CollisionExit, e);
}

}  // namespace platform
