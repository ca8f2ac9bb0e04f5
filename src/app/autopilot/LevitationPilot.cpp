/*
 * Turns a levitation stretch into one pointer command per call, pushing the character left or
 * right of where it is. While time remains it holds the centre line; near the end it leans to the
 * side whose simulated throw the planner values more. The end time and the chosen side persist
 * between calls, so a stretch keeps its choice until its end changes or levitation stops.
 */
#include "app/autopilot/LevitationPilot.h"

#include <cmath>

#include "app/autopilot/ClimbPlanner.h"
#include "app/autopilot/PilotTuning.h"

namespace beatclimb::autopilot {

std::optional<LevitationPilot::Command> LevitationPilot::steer(const Course& course, const BeatTrack& beats,
                                                                const ClimbPlanner& planner) {
  const Character& c = course.character;
  if (!c.levitating) {
    throwRight_.reset();
    stretchEnd_ = -1;
    return std::nullopt;
  }
  const int index = beats.indexAt(course.songTime);
  const float end = beats.levitationEnd(index);
  // The controller still levitates but the level says the stretch is over:
  // its end is this frame.
  if (end < 0) return Command{};
  // Two stretches can follow each other with no call in between where levitation is off; a new end
  // time then drops the old choice.
  if (end != stretchEnd_) {
    stretchEnd_ = end;
    throwRight_.reset();
  }
  const float remaining = end - course.songTime;
  if (remaining < tuning::kLetGoSeconds) return Command{};

  float goal = 0;
  if (remaining < tuning::kLeanSeconds) {
    // Simulated once, on the first call inside the lean window, so the goal can't flip as the
    // estimates shift.
    if (!throwRight_) throwRight_ = chooseThrowSide(course, beats, planner, end);
    goal = *throwRight_ ? tuning::kLean : -tuning::kLean;
  }
  // With goal 0, x 0.5 and speed -2, the push turns right once kBrakeSeconds exceeds 0.25, though
  // the character is still right of the goal.
  const float error = (goal - c.position.x) - tuning::kBrakeSeconds * c.velocity.x;
  const float side = error > 0 ? tuning::kPushOffset : -tuning::kPushOffset;
  return Command{true, {c.position.x + side, c.position.y}};
}

bool LevitationPilot::chooseThrowSide(const Course& course, const BeatTrack& beats, const ClimbPlanner& planner,
                                      float endTime) const {
  const Character& c = course.character;
  const MotionRules& r = course.rules;
  const MotionModel model(course, beats);
  const float ahead = endTime - course.songTime;
  const auto steps = static_cast<int>(ahead / tuning::kStepSeconds);
  float best = -1e30f;
  bool right = c.position.x > 0;
  for (const bool toRight : {false, true}) {
    // The throw that ends a stretch: towards the nearer wall line, twice the
    // distance per second across, and up by the sliding speed plus as much.
    MotionModel::Body b = model.now();
    const float x = toRight ? tuning::kLean : -tuning::kLean;
    const float dx = (toRight ? tuning::kThrowWallLine : -tuning::kThrowWallLine) - x;
    b.position = {x, c.position.y + c.velocity.y * ahead};
    b.velocity = {2 * dx, r.slidingSpeed + std::abs(2 * dx) + tuning::kLevitationLevelFactor * course.musicLevel};
    b.mode = MotionModel::Mode::Air;
    b.gravityScale = r.airGravityScale;
    b.songTime = endTime;
    b.beatIndex = beats.indexAt(endTime);
    b.destructerY = std::fmax(course.destructerY + r.destructerRisePerStep * static_cast<float>(steps),
                              b.position.y - r.destructerMinDistance);
    const float value = planner.assess(model, b, steps);
    // Left is tried first and the comparison is strict, so a tie goes left.
    if (value > best) {
      best = value;
      right = toRight;
    }
  }
  return right;
}

}  // namespace beatclimb::autopilot
