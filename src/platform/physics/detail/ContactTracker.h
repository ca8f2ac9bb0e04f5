#pragma once

#include <cstdint>
#include <map>

#include <box2d/b2_world_callbacks.h>

#include "platform/physics/detail/ContactPairKey.h"
#include "platform/runtime/Handle.h"

class b2Contact;

namespace platform {

class Collider;

// Turns Box2D's contact begin/end events into the behaviours' enter, stay
// and exit callbacks. Internal to the physics layer.
//
// Box2D reports begin and end from inside b2World::Step (and from inside
// DestroyFixture, SetType, SetEnabled), where the world is locked and a game
// callback that moved, destroyed or re-typed a body would assert or corrupt
// the step. So the listener only keeps the set of pairs that touch now, and
// after the step dispatch() compares it with the set whose enter the
// behaviours have been told: new pairs enter, vanished pairs exit, pairs in
// both stay. Comparing sets rather than replaying events also keeps a pair
// continuous when Box2D drops and re-finds its contact between two dispatches
// (changing a body's type or switching its simulation off and on does that),
// so a death cube turned dynamic inside its own trigger callback does not
// enter the same trigger again on the next step.
//
// The one exception is a collider that is being destroyed: its partners get
// their exit at once (flushExitsOf), while the dying collider can still be
// handed to them; at the next dispatch it would already be gone.
//
// Order of one dispatch, the same on every run and whatever the handle ids:
// exits first, then the stays of continuing pairs in the order they entered
// (oldest first), then the enters of new pairs in the order their contacts
// began (Box2D's begin order within a step; the scan's order for its pairs).
// So the newest contact's callback is the last to write shared state: a
// character sliding along a wall that touches an obstacle takes the
// obstacle's branch, in the step it touches and in every step after.
class ContactTracker : public b2ContactListener {
 public:
  struct Touch {
    Handle<Collider> a;
    Handle<Collider> b;
    b2Contact* contact = nullptr;  // Box2D's, valid while the pair is in touching_; nullptr for scanned pairs
    bool trigger = false;
    std::uint64_t began = 0;  // order of beginning: the tracker's count, or the scan's order of finding
  };
  using TouchMap = std::map<ContactPairKey, Touch>;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Trigger overlaps Box2D does not look for (no dynamic body on either
  // side), found after each step by KinematicTriggerScan; pairs already
  // known keep their place in the order of beginning.
  void setScannedTouches(TouchMap touches);
  // The collider's shape is gone: it touches nothing from now on.
  void forget(const Collider& collider);

  // The collider's body is changing type: its reported pairs survive the
  // next dispatch even if Box2D has not found their contacts again by then.
  void hold(const Collider& collider);

  void dispatch();
  void flushExitsOf(const Collider& collider);

  bool touching(const ContactPairKey& key) const { return touching_.count(key) || scanned_.count(key); }
  std::size_t reportedCount() const { return reported_.size(); }

 private:
  struct Reported {
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;
    std::uint64_t began = 0;  // the Touch's, when the pair entered
  };

  TouchMap touching_;
  TouchMap scanned_;
  std::map<ContactPairKey, Reported> reported_;
  std::map<ContactPairKey, int> held_;  // dispatches left
  std::uint64_t nextBegan_ = 1;
};

}  // namespace platform
