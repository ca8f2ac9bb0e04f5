#pragma once

#include <functional>
#include <vector>

#include "app/autopilot/MotionModel.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb::autopilot {

// What to do about the character on a wall or a ledge.
struct ClimbMove {
  enum class Kind { Wait, Hop, Jump };
  Kind kind = Kind::Wait;
  platform::Vector2 aim;  // direction from the character (Hop, Jump)
  int delay = 0;          // steps from now at which the plan acts; 0: now
  float value = 0;        // the plan's worth (height gained, less time spent)
  bool safe = false;      // the plan survives as far as it was followed
};

// A small search over the character's next two moves. From a wall or a
// ledge it tries acting now or after waiting a while (sliding on with the
// coming beats), by hopping up along the wall or by jumping across at a
// range of angles; every candidate is flown by the motion model to where
// it lands, and the most promising landings are searched again the same
// way. A plan is worth the height it reaches less the time it takes (the
// destructer rises meanwhile), with gems as a bonus, and nothing for a
// plan that touches a death cube or lets the destructer close in. The
// caller acts when the best plan says "now" and asks again next frame.
class ClimbPlanner {
 public:
  // Whether the pointer can aim along a direction from the character now
  // (a point of it on the screen, off the buttons): a move now must be one
  // the hand can make.
  using AimCheck = std::function<bool(platform::Vector2 direction)>;

  ClimbMove plan(const MotionModel& model, Surface surface, const AimCheck& canAim = {}) const;
  // The worth of a body in flight (a throw, a fling): flown to where it
  // lands and searched on from there. stepsBefore: steps from now to it.
  float assess(const MotionModel& model, const MotionModel::Body& body, int stepsBefore) const;

 private:
  struct Option {
    MotionModel::Outcome outcome;
    ClimbMove move;
    int stepsBefore = 0;  // steps from now to the start of this option's outcome
    float jumpSpeed = 0;  // the controller's smoothed jump speed after it
    MotionModel::Body moved;  // the body right after the move, and how long it was flown
    int flown = 0;
    float quick = 0;      // the outcome's own worth, before looking further
  };

  // Every way to act from the body (its waiting trail, then each action at
  // each delay), flown to its end.
  void expand(const MotionModel& model, const MotionModel::Body& body, Surface surface, float jumpSpeed,
              int stepsBefore, bool firstMove, std::vector<Option>& options, const AimCheck& canAim = {}) const;
  // The worth of an outcome, looked at on its own.
  float worth(const MotionModel& model, const MotionModel::Outcome& outcome, int totalSteps, float startY) const;
  // How much of the first move's worth rests on near touches of pads and
  // ledges the model may have wrong.
  float doubt(const MotionModel& model, const Option& first, float startY) const;
  // Gems, bumps and near misses on the way.
  float extras(const MotionModel::Outcome& outcome) const;
  // The best worth of what can follow the outcome.
  float followUp(const MotionModel& model, const Option& first, float startY) const;
};

}  // namespace beatclimb::autopilot
