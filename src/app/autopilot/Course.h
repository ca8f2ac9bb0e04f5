#pragma once

#include <vector>

#include "platform/runtime/Vector2.h"

// What the autopilot knows about a run at one moment, as plain values: the
// pieces of the course that can touch the character, the character's own
// state and the rules of its motion as the scene set them up. Read from the
// world once per frame (CourseReader); the planner never touches the world.
namespace beatclimb::autopilot {

// An axis-aligned box in world units.
struct Box {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  Box grown(float by) const { return {left - by, right + by, bottom - by, top + by}; }
  float centreX() const { return (left + right) * 0.5f; }
  float centreY() const { return (bottom + top) * 0.5f; }
};

// An obstacle's blocks on one wall, merged into one box: the character slides
// into it from below, lands on it, or bumps its tip.
struct Ledge {
  Box box;
  bool rightWall = false;
};

// A death cube at the widest its band can make it.
struct Hazard {
  Box box;
  bool rightWall = false;
};

// A working launch pad: touching its trigger flings the character towards
// the target at the pad-to-target distance over the jump time.
struct Pad {
  Box trigger;
  platform::Vector2 centre;
  platform::Vector2 target;
  float jumpTime = 0;
};

struct Gem {
  Box trigger;
};

// Which surface the character's last contact was: the jump rule depends on it.
enum class Surface { None, LeftWall, RightWall, Ledge };

struct Character {
  platform::Vector2 position;
  platform::Vector2 velocity;
  bool onWall = false;    // sliding on a side wall
  bool onLedge = false;   // on an obstacle block (or resting)
  bool levitating = false;
  Surface surface = Surface::None;
  float gravityScale = 0;
  float drag = 0;
  bool xFrozen = false;   // the wall's snap holds its x until a jump off the wall frees it
  float jumpSpeed = 0;    // the controller's smoothed jump speed before the next jump
  int lastBeatIndex = 0;  // the last spectrum frame whose beat the controller handled
  float carriedLift = 0;  // vertical speed carried into levitation, decaying
};

// The numbers of the character's motion, from the scene's controller, and of
// the hazard below it.
struct MotionRules {
  platform::Vector2 gravity{0, -9.81f};
  float airGravityScale = 2;
  float slidingSpeed = 0;
  float slidingDrag = 0;
  float airDrag = 0;
  float jumpForce = 0;
  float wallFace = 3.5f;         // x of the side walls' inner faces
  float placementOffset = 0.3f;  // wall face to the character's centre on a wall
  float halfSize = 0.3f;         // the standing character's half width and height
  float stretchAmount = 1;       // x-scale factor in flight (the character style's)
  float inAirRotation = 360;     // degrees turned during a jump across
  float flyingAccelaration = 0;
  bool destructer = false;          // the hazard below chases the character (it is off while paused, after a death, at the song's end)
  float destructerRisePerStep = 0;  // at the current music level
  float destructerMinDistance = 0;
  float destructerKillInset = 5;    // death once the character is this far inside the minimum distance
};

struct Course {
  Character character;
  MotionRules rules;
  std::vector<Ledge> ledges;    // by bottom, ascending
  std::vector<Hazard> hazards;  // by bottom, ascending
  std::vector<Pad> pads;
  std::vector<Gem> gems;        // by bottom, ascending
  float destructerY = 0;
  float musicLevel = 0;  // the live overall level (AVG)
  float songTime = 0;    // the music clock
  // The song time after which the run takes the controls away, and the one
  // at which its end screen comes: the character must get there by itself.
  float controlEnds = 1e9f;
  float runEnds = 1e9f;
};

}  // namespace beatclimb::autopilot
