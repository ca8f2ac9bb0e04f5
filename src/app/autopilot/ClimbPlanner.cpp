#include "app/autopilot/ClimbPlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>

#include "app/autopilot/PilotTuning.h"

namespace beatclimb::autopilot {
namespace {

using Body = MotionModel::Body;
using Ending = MotionModel::Ending;
using Mode = MotionModel::Mode;
using platform::Vector2;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

Surface surfaceOf(const Body& b, bool stuck) {
  if (stuck || b.mode == Mode::Ledge) return Surface::Ledge;
  return b.rightWall ? Surface::RightWall : Surface::LeftWall;
}

bool fatal(Ending e) { return e == Ending::Killed || e == Ending::Caught; }

// Against a ledge's tip or underside in the air the character is not
// standing, but the controller's obstacle contact lets a press jump off it
// all the same: the way out of hanging at a tip or falling along it.
bool touchingLedge(const MotionModel& model, Surface surface) {
  return surface == Surface::Ledge && model.course().character.onLedge;
}

}  // namespace

ClimbMove ClimbPlanner::plan(const MotionModel& model, Surface surface, const AimCheck& canAim) const {
  const Body start = model.now();
  ClimbMove none;
  if (start.mode == Mode::Air && !touchingLedge(model, surface)) return none;

  std::vector<Option> first;
  expand(model, start, surface, model.course().character.jumpSpeed, 0, true, first, canAim);
  if (first.empty()) return none;
  const float startY = start.position.y;
  for (Option& o : first) o.quick = worth(model, o.outcome, o.stepsBefore + o.outcome.steps, startY);

  std::vector<std::size_t> order(first.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return first[a].quick > first[b].quick; });

  ClimbMove best;
  best.value = -1e30f;
  const std::size_t searched = std::min<std::size_t>(order.size(), tuning::kFollowedUp);
  for (std::size_t i = 0; i < searched; ++i) {
    const Option& o = first[order[i]];
    float value = fatal(o.outcome.ending) ? o.quick : followUp(model, o, startY);
    if (!fatal(o.outcome.ending)) value -= doubt(model, o, startY);
    if (value > best.value) {
      best = o.move;
      best.value = value;
      best.safe = !fatal(o.outcome.ending) && value > tuning::kDeathWorth / 2;
    }
  }
  return best;
}

float ClimbPlanner::doubt(const MotionModel& model, const Option& o, float startY) const {
  // Flown again with the pads' and ledges' edges a little nearer and a
  // little further: a plan that only works if a near touch does (or does
  // not) happen is worth what it is worth when the touch goes the other way.
  float worst = o.quick;
  for (const float slack : {-tuning::kEdgeDoubt, tuning::kEdgeDoubt}) {
    const MotionModel variant(model, slack);
    const MotionModel::Outcome other = variant.run(o.moved, o.flown, true);
    worst = std::min(worst, worth(variant, other, o.stepsBefore + other.steps, startY));
  }
  return o.quick - worst;
}

float ClimbPlanner::assess(const MotionModel& model, const Body& body, int stepsBefore) const {
  Option o;
  o.outcome = model.run(body, tuning::kFlightSteps, true);
  o.stepsBefore = stepsBefore;
  o.jumpSpeed = model.course().character.jumpSpeed;
  const float startY = model.course().character.position.y;
  o.quick = worth(model, o.outcome, stepsBefore + o.outcome.steps, startY);
  return fatal(o.outcome.ending) ? o.quick : followUp(model, o, startY);
}

void ClimbPlanner::expand(const MotionModel& model, const Body& body, Surface surface, float jumpSpeed,
                          int stepsBefore, bool firstMove, std::vector<Option>& options,
                          const AimCheck& canAim) const {
  const std::span<const int> delays = firstMove ? std::span<const int>(tuning::kFirstDelays)
                                                : std::span<const int>(tuning::kSecondDelays);
  const std::span<const float> angles = firstMove ? std::span<const float>(tuning::kFirstAngles)
                                                  : std::span<const float>(tuning::kSecondAngles);
  // Waiting: where the character gets to if nothing is done.
  std::vector<Body> trail{body};
  const MotionModel::Outcome waiting = model.run(body, delays.back() + 1, true, &trail);
  // The state it dies in cannot be acted from.
  std::size_t usable = trail.size();
  if (fatal(waiting.ending)) --usable;
  const bool endsStuck = waiting.ending == Ending::Stuck;

  if (!firstMove) {
    Option wait;
    wait.outcome = waiting;
    wait.stepsBefore = stepsBefore;
    wait.jumpSpeed = jumpSpeed;
    options.push_back(wait);
  }

  const float speed = model.nextJumpSpeed(jumpSpeed);
  for (const int delay : delays) {
    const auto k = static_cast<std::size_t>(delay);
    if (k >= usable) break;
    const Body& at = trail[k];
    if (at.songTime >= model.course().controlEnds) break;
    const bool contact = k == 0 && firstMove && at.mode == Mode::Air && touchingLedge(model, surface);
    if (at.mode == Mode::Air && !contact) continue;
    const Surface s = k == 0 ? surface : surfaceOf(at, endsStuck && k + 1 == trail.size());
    const auto add = [&](ClimbMove::Kind kind, Vector2 aim) {
      if (delay == 0 && canAim && !canAim(aim)) return;
      Option o;
      o.move.kind = kind;
      o.move.aim = aim;
      o.move.delay = delay;
      o.stepsBefore = stepsBefore + delay;
      o.jumpSpeed = speed;
      const Body jumped = model.jump(at, aim, s, speed);
      // A move that keeps the character on its wall is looked at briefly:
      // the next move may come soon after it.
      const bool onWall = jumped.mode == Mode::Wall;
      o.moved = jumped;
      o.flown = onWall ? tuning::kHopSteps : tuning::kFlightSteps;
      o.outcome = model.run(jumped, o.flown, true);
      // One that changes nothing (a hop under a ledge, a push against a held
      // x) is no move at all: taken, it would only put off a real one.
      std::size_t same = k + static_cast<std::size_t>(o.outcome.steps);
      if (same >= trail.size() && endsStuck) same = trail.size() - 1;  // waiting, it stays there
      if (onWall && same < trail.size() &&
          std::abs(trail[same].position.y - o.outcome.body.position.y) < tuning::kNoMoveDistance)
        return;
      options.push_back(o);
    };
    // A hop needs room above it; stuck under a ledge it does nothing.
    if (at.mode == Mode::Wall && s != Surface::Ledge) {
      const float lean = at.rightWall ? tuning::kHopLean : -tuning::kHopLean;
      add(ClimbMove::Kind::Hop, {lean, tuning::kHopRise});
      // And down along it, away from what is right above.
      if (firstMove) add(ClimbMove::Kind::Hop, {lean, -tuning::kHopRise});
    }
    for (const float degrees : angles) {
      const Vector2 dir{std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
      // From on top of a ledge either way; from a wall (also stuck under a
      // ledge on it) only away from it.
      const bool fromLedge = at.mode == Mode::Ledge || contact;
      if (!at.rightWall || fromLedge) add(ClimbMove::Kind::Jump, dir);
      if (at.rightWall || fromLedge) add(ClimbMove::Kind::Jump, {-dir.x, dir.y});
    }
    // Held at its wall under a ledge, only a push down frees it: off the
    // ledge the wall's contact is the last again, and a jump off it works.
    if (s == Surface::Ledge && at.mode == Mode::Wall && at.xFrozen) add(ClimbMove::Kind::Jump, {0, -1});
  }
}

float ClimbPlanner::worth(const MotionModel& model, const MotionModel::Outcome& outcome, int totalSteps,
                          float startY) const {
  const float seconds = static_cast<float>(totalSteps) * tuning::kStepSeconds;
  if (fatal(outcome.ending)) return tuning::kDeathWorth + tuning::kDeathDelayWorth * seconds;

  // Every plan is judged at one moment, the horizon: a plan that ends early
  // is followed on as if nothing more were done, so a move that only puts
  // off the next one gains nothing by it.
  const Course& course = model.course();
  int until = std::max(tuning::kHorizonSteps, totalSteps + tuning::kLookSteps);
  // Near the song's end no move may follow: it has to last until the end
  // screen by itself.
  const float lookEnds = outcome.body.songTime + static_cast<float>(until - totalSteps) * tuning::kStepSeconds;
  const bool last = lookEnds >= course.controlEnds && outcome.body.songTime < course.runEnds;
  if (last) until = std::max(until, totalSteps + static_cast<int>((course.runEnds - outcome.body.songTime) /
                                                                   tuning::kStepSeconds) + 1);
  float y = outcome.body.position.y;
  float penalty = 0;
  if (outcome.ending == Ending::Stuck) penalty += tuning::kStuckPenalty;
  if (outcome.ending == Ending::OnLedge) penalty += tuning::kLedgePenalty;
  if (outcome.ending != Ending::Levitation) {
    const MotionModel::Outcome after = model.run(outcome.body, until - totalSteps, false);
    y = after.body.position.y;
    if (fatal(after.ending)) {
      if (last) return tuning::kDeathWorth + tuning::kDeathDelayWorth * seconds;
      // Nothing done, it would die: soon is a danger the next move may not
      // answer, later one it has time for.
      penalty += after.steps <= tuning::kLookSteps ? tuning::kDangerPenalty : tuning::kLateDangerPenalty;
    } else if (after.ending == Ending::Stuck && outcome.ending != Ending::Stuck) {
      penalty += tuning::kStuckPenalty;
    }
  }
  const float overtime = static_cast<float>(std::max(0, totalSteps - tuning::kHorizonSteps)) * tuning::kStepSeconds;
  return y - startY - tuning::kPaceSpeed * overtime - penalty + extras(outcome);
}

float ClimbPlanner::extras(const MotionModel::Outcome& outcome) const {
  float value = tuning::kGemWorth * static_cast<float>(outcome.gems);
  if (outcome.bumped) value -= tuning::kBumpPenalty;
  if (outcome.clearance < tuning::kComfortClearance)
    value -= (tuning::kComfortClearance - outcome.clearance) * tuning::kClearanceWeight;
  return value;
}

float ClimbPlanner::followUp(const MotionModel& model, const Option& first, float startY) const {
  const int reached = first.stepsBefore + first.outcome.steps;
  std::vector<Option> next;
  const Body& at = first.outcome.body;
  const bool stuck = first.outcome.ending == Ending::Stuck;
  if (at.mode == Mode::Air) return first.quick;
  expand(model, at, surfaceOf(at, stuck), first.jumpSpeed, reached, false, next);
  float best = -1e30f;
  for (const Option& o : next) {
    // What the first move met on its way counts too; a gem only once.
    const auto again = static_cast<float>(std::popcount(first.outcome.gemsTaken & o.outcome.gemsTaken));
    const float value = worth(model, o.outcome, o.stepsBefore + o.outcome.steps, startY) + extras(first.outcome) -
                        tuning::kGemWorth * again;
    best = std::max(best, value);
  }
  return next.empty() ? first.quick : best;
}

}  // namespace beatclimb::autopilot
