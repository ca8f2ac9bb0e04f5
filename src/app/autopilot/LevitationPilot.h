#pragma once

#include <optional>

#include "app/autopilot/BeatTrack.h"
#include "app/autopilot/Course.h"
#include "app/autopilot/MotionModel.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb::autopilot {

class ClimbPlanner;

// Steering through a levitation stretch. The character floats up on its
// own; with the button held it is pushed, every beat step, a fixed amount
// towards the side of the crosshair, so the crosshair's side is a bang-bang
// control of its sideways speed. The pilot keeps the character on the
// course's centre line, where no ledge tip or death cube reaches, by
// switching sides on the sign of position error less a share of velocity
// (so it brakes before it arrives). Before the stretch ends it leans
// towards the wall whose landing, after the throw that ends a stretch, the
// planner likes better, and it lets go while the stretch still holds the
// jump back.
class LevitationPilot {
 public:
  struct Command {
    bool hold = false;        // false: let go
    platform::Vector2 point;  // where the crosshair goes (world)
  };

  // Nothing (std::nullopt) when the stretch is not the pilot's business:
  // the character neither levitates nor is about to.
  std::optional<Command> steer(const Course& course, const BeatTrack& beats, const ClimbPlanner& planner);

 private:
  // The wall the throw at the stretch's end should go to: true for right.
  bool chooseThrowSide(const Course& course, const BeatTrack& beats, const ClimbPlanner& planner,
                       float endTime) const;

  std::optional<bool> throwRight_;  // decided once per stretch
  float stretchEnd_ = -1;
};

}  // namespace beatclimb::autopilot
