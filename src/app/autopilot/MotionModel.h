#pragma once

#include <cstdint>
#include <vector>

#include "app/autopilot/BeatTrack.h"
#include "app/autopilot/Course.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb::autopilot {

// How the character moves, stepped as the game steps it (0.02 s, semi-
// implicit Euler with Box2D's linear damping), against the pieces of one
// course snapshot: sliding up a wall with the beats to come, a jump's arc,
// a landing on the other wall or on a ledge, a ledge's tip or underside in
// the way, a launch pad's fling, a death cube's widest box, and the
// destructer rising below. It is a prediction: the planner keeps margins
// for what it leaves out (the character's turning in flight, the cubes'
// pulse, the exact step a contact is reported in).
class MotionModel {
 public:
  enum class Mode { Wall, Air, Ledge };

  struct Body {
    platform::Vector2 position;
    platform::Vector2 velocity;
    Mode mode = Mode::Air;
    bool rightWall = false;   // the wall it slides on (Mode::Wall)
    float gravityScale = 0;
    float drag = 0;
    bool xFrozen = false;      // held at its x (a wall's snap), whatever its velocity
    int wallContactSteps = 0;  // steps the wall contact still lasts after leaving the wall
    int beatIndex = 0;         // the last spectrum frame whose beat was handled
    float destructerY = 0;
    float songTime = 0;
    int padInside = -1;        // the pad trigger it is in (no new launch until it leaves)
    int padDue = -1;           // the pad whose fling comes at the end of the next step
    std::uint64_t padsFlung = 0;  // bit i: pad i (the first 64) flung it since it last stood on something
    int wallSteps = 0;         // steps on its wall since it landed there
    int ledge = -1;            // the ledge it stands on (Mode::Ledge)
    // Its shape in flight: stretched once off the wall, turning towards
    // where its jump's aim met a surface as the controller turns it.
    bool stretched = false;
    bool turning = false;
    float angle = 0;         // degrees
    float cosAngle = 1;      // of the angle, kept with it (the shape is looked at many times a step)
    float sinAngle = 0;
    float turnX = 0;         // x the turn is measured towards
    float turnDistance = 0;  // the horizontal distance of the jump's aim at take-off
    // In a levitation stretch: the rise it carried in, as the controller
    // keeps it (decaying by each beat's push), and steps since it began.
    bool levitating = false;
    float lift = 0;
    int levitationSteps = 0;
  };

  enum class Ending {
    Horizon,     // still going when the steps ran out
    Landed,      // reached a side wall from the air
    OnLedge,     // came to stand on top of a ledge
    Stuck,       // slid into the underside of a ledge on its wall
    Killed,      // touched a death cube
    Caught,      // the destructer came too close, or will: pads throw the character round in a loop
    Levitation,  // a levitation stretch began, and its first moments pass no death cube
  };

  struct Outcome {
    Ending ending = Ending::Horizon;
    Body body;
    int steps = 0;
    float clearance = 1e9f;  // closest approach to a death cube, world units
    int gems = 0;
    bool bumped = false;     // hit a ledge's tip or underside in flight
    bool launched = false;   // touched a pad
    bool looped = false;     // flung by a pad a second time in one flight: pads that throw it round
    std::uint64_t gemsTaken = 0;  // bit i: gem i of the course (the first 64)
  };

  MotionModel(const Course& course, const BeatTrack& beats);
  // The same model with every pad trigger and ledge grown (or, below 0,
  // shrunk) by slack: where a touch is a near thing, it shows whether the
  // plan depends on it.
  MotionModel(const MotionModel& model, float slack);

  // The character as it stands now.
  Body now() const;

  // Steps until the body lands (from the air), is stopped, dies, or maxSteps
  // have passed. With trail, the body after every step is appended.
  Outcome run(Body body, int maxSteps, bool stopOnLanding, std::vector<Body>* trail = nullptr) const;

  // The body at the step after the controller's Jump with the aim given
  // (direction from the character), from a wall or a ledge: the hop along a
  // wall, or the jump across; onSurface: the surface of its last contact.
  Body jump(const Body& from, platform::Vector2 aim, Surface onSurface, float speed) const;
  // The jump speed the controller will use at its next jump.
  float nextJumpSpeed(float previous) const;

  const Course& course() const { return *course_; }

 private:
  // One fixed step; false when the body's run ends (outcome filled in).
  bool step(Body& b, Outcome& out, bool stopOnLanding) const;
  void beatStep(Body& b, Outcome& out, bool& stop) const;
  // A beat of a levitation stretch: the controller sets the rise and pushes
  // the character sideways, here towards the centre line, as the pilot steers.
  void levitate(Body& b) const;
  // A step of the float into a stretch: the carried rise can take the
  // character into a death cube above before any steering gets it away.
  void floatStep(Body& b, Outcome& out, bool& stop) const;
  void slide(Body& b, Outcome& out, bool& stop) const;
  // due: a pad's fling that comes at the end of this step (before a landing
  // in it); -1 once it has come.
  void fly(Body& b, Outcome& out, bool& stop, bool stopOnLanding, int& due) const;
  void stand(Body& b, Outcome& out, bool& stop) const;
  // The ledge whose top the body rests on, or -1.
  int support(const Body& b) const;
  bool touchHazard(const Box& box, Outcome& out) const;
  // Notes a pad the body has just come into: it flings at the end of the
  // next step, as the trigger's report of it comes a step late.
  void notePads(Body& b, const Box& box) const;
  void fling(Body& b, int pad, Outcome& out) const;
  bool reachesWall(const Body& b) const;
  void landOnWall(Body& b) const;
  void touchGems(const Box& box, Outcome& out) const;
  Box boxAt(platform::Vector2 at, float halfWidth, float halfHeight) const;
  // Half width and height of the body's box as it is turned now.
  platform::Vector2 extent(const Body& b) const;
  // Whether the body's turned box itself (not only the box around it) meets
  // an upright box: a pad flings, and a ledge stops, only what truly meets it.
  bool touches(const Body& b, const Box& box) const;
  // Where a ray from `from` along `direction` first meets a wall or a ledge
  // (the controller's aiming ray); the origin when it meets nothing.
  platform::Vector2 aimHit(platform::Vector2 from, platform::Vector2 direction) const;
  void turn(Body& b) const;
  // The first piece of a list sorted by bottom that can reach up to `bottom`
  // (the tallest piece's height below it), so a look-up skips what lies lower.
  template <typename Piece>
  static std::size_t firstReaching(const std::vector<Piece>& pieces, float bottom, float tallest);

  const Course* course_;
  const BeatTrack* beats_;
  float slack_ = 0;
  // The tallest ledge, cube and gem of the course, world units.
  float tallestLedge_ = 0;
  float tallestHazard_ = 0;
  float tallestGem_ = 0;
};

}  // namespace beatclimb::autopilot
