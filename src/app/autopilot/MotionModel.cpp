#include "app/autopilot/MotionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/autopilot/PilotTuning.h"

namespace beatclimb::autopilot {
namespace {

using platform::Vector2;

constexpr float kDt = tuning::kStepSeconds;

// Parts a step's motion is looked at in: Box2D stops a body at the first
// thing in its way however fast it goes, so the model must not step over a
// ledge (0.7 high) or a cube.
constexpr float kSweepLength = 0.2f;  // world units
constexpr float kContactSlop = 0.03f;  // world units: Box2D keeps touching shapes about this far apart
constexpr float kStandTolerance = 0.12f;  // world units between feet and a ledge's top that count as standing
int sweepParts(float distance) { return std::max(1, static_cast<int>(std::ceil(distance / kSweepLength))); }

// Box2D's linear damping, applied after the forces in every step.
float damp(float v, float drag) { return v / (1.0f + kDt * drag); }

float boxGap(const Box& a, const Box& b) {
  const float dx = std::max({0.0f, a.left - b.right, b.left - a.right});
  const float dy = std::max({0.0f, a.bottom - b.top, b.bottom - a.top});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

MotionModel::MotionModel(const Course& course, const BeatTrack& beats) : course_(&course), beats_(&beats) {
  for (const Ledge& l : course.ledges) tallestLedge_ = std::max(tallestLedge_, l.box.top - l.box.bottom);
  for (const Hazard& h : course.hazards) tallestHazard_ = std::max(tallestHazard_, h.box.top - h.box.bottom);
  for (const Gem& g : course.gems) tallestGem_ = std::max(tallestGem_, g.trigger.top - g.trigger.bottom);
}

MotionModel::MotionModel(const MotionModel& model, float slack) : MotionModel(model) { slack_ = slack; }

template <typename Piece>
std::size_t MotionModel::firstReaching(const std::vector<Piece>& pieces, float bottom, float tallest) {
  const float from = bottom - tallest;
  const auto it = std::lower_bound(pieces.begin(), pieces.end(), from, [](const Piece& p, float y) {
    if constexpr (requires { p.trigger; }) return p.trigger.bottom < y;
    else return p.box.bottom < y;
  });
  return static_cast<std::size_t>(it - pieces.begin());
}

namespace {

void setAngle(MotionModel::Body& b, float degrees) {
  b.angle = degrees;
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  b.cosAngle = std::cos(radians);
  b.sinAngle = std::sin(radians);
}

}  // namespace

MotionModel::Body MotionModel::now() const {
  const Character& c = course_->character;
  Body b;
  b.position = c.position;
  b.velocity = c.velocity;
  b.rightWall = c.position.x > 0;
  b.mode = c.onWall ? Mode::Wall : Mode::Air;
  if (!c.onWall && c.onLedge) {
    // Touching a ledge is not standing on it: against its tip or under it
    // the character falls.
    b.ledge = support(b);
    if (b.ledge >= 0) b.mode = Mode::Ledge;
  }
  b.gravityScale = c.gravityScale;
  b.drag = c.drag;
  b.xFrozen = c.xFrozen;
  b.beatIndex = c.lastBeatIndex;
  b.destructerY = course_->destructerY;
  b.songTime = course_->songTime;
  // A pad the character is inside has had its touch already: it flings only
  // on the way in.
  const float half = course_->rules.halfSize;
  const Box box = boxAt(b.position, half, half);
  for (std::size_t i = 0; i < course_->pads.size(); ++i)
    if (box.overlaps(course_->pads[i].trigger)) b.padInside = static_cast<int>(i);
  return b;
}

float MotionModel::nextJumpSpeed(float previous) const {
  const MotionRules& r = course_->rules;
  return (previous + r.jumpForce + tuning::kJumpLevelFactor * course_->musicLevel) * 0.5f;
}

MotionModel::Body MotionModel::jump(const Body& from, Vector2 aim, Surface onSurface, float speed) const {
  const MotionRules& r = course_->rules;
  const float theta = std::atan2(aim.y, aim.x);
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  const bool onWall = from.mode == Mode::Wall;
  const float boost = onWall ? r.slidingSpeed : 0.0f;
  Body b = from;

  const bool hop = (onSurface == Surface::LeftWall && c < tuning::kHopCosine) ||
                   (onSurface == Surface::RightWall && c > -tuning::kHopCosine);
  if (hop) {
    b.velocity = {0, speed * s + boost / 3};
    return b;
  }
  if (onSurface == Surface::None) return b;
  b.velocity = {speed * c, speed * s + boost};
  // The controller turns the character towards where its aiming ray meets a
  // surface, by the share of that distance still to go.
  const Vector2 hit = aimHit(from.position, aim);
  b.turning = true;
  b.turnX = hit.x - (hit.x < from.position.x ? -1.0f : 1.0f) * course_->rules.halfSize;
  b.turnDistance = std::abs(hit.x - from.position.x);
  // Only a jump off a wall frees the x its snap holds; from a ledge's
  // contact the character keeps it, and moves only up or down.
  if (onSurface != Surface::Ledge) b.xFrozen = false;
  if (b.xFrozen) b.velocity.x = 0;
  if (onWall) {
    const bool intoWall = b.rightWall ? b.velocity.x > 0 : b.velocity.x < 0;
    if (intoWall || b.velocity.x == 0) {
      // Pressed into its own wall, or held at it: it stays on it.
      b.velocity.x = 0;
      b.turning = false;
      return b;
    }
    b.mode = Mode::Air;
    b.wallContactSteps = tuning::kWallExitSteps;
  } else if (from.mode == Mode::Ledge) {
    b.mode = Mode::Air;
    b.ledge = -1;
  }
  return b;
}

MotionModel::Outcome MotionModel::run(Body body, int maxSteps, bool stopOnLanding, std::vector<Body>* trail) const {
  Outcome out;
  for (int i = 0; i < maxSteps; ++i) {
    const bool going = step(body, out, stopOnLanding);
    ++out.steps;
    if (trail) trail->push_back(body);
    if (!going) {
      out.body = body;
      return out;
    }
  }
  out.ending = Ending::Horizon;
  out.body = body;
  return out;
}

bool MotionModel::step(Body& b, Outcome& out, bool stopOnLanding) const {
  bool stop = false;
  beatStep(b, out, stop);
  if (stop) return false;

  // The destructer steps before the physics, against the character's
  // position of the step before. The run switches it off with the controls.
  const MotionRules& r = course_->rules;
  if (r.destructer && b.songTime < course_->controlEnds) {
    if (b.destructerY + r.destructerMinDistance < b.position.y) b.destructerY = b.position.y - r.destructerMinDistance;
    b.destructerY += r.destructerRisePerStep;
    const float killLine = b.destructerY - r.destructerMinDistance + r.destructerKillInset;
    if (b.position.y < killLine + tuning::kDestructerMargin) {
      out.ending = Ending::Caught;
      return false;
    }
  }

  if (b.levitating) {
    floatStep(b, out, stop);
    b.songTime += kDt;
    return !stop;
  }
  int due = b.padDue;
  b.padDue = -1;
  switch (b.mode) {
    case Mode::Wall: slide(b, out, stop); break;
    case Mode::Air: fly(b, out, stop, stopOnLanding, due); break;
    case Mode::Ledge: stand(b, out, stop); break;
  }
  if (!stop && due >= 0) fling(b, due, out);
  b.songTime += kDt;
  if (!stop && out.looped) {
    // Pads whose flings lead back to one of them hold the character in the
    // air, out of reach of any press, until the destructer knocks them out:
    // it is right behind by then.
    out.ending = Ending::Caught;
    stop = true;
  }
  return !stop;
}

void MotionModel::beatStep(Body& b, Outcome& out, bool& stop) const {
  // Without the controls the character stops following the beats.
  if (b.songTime >= course_->controlEnds) return;
  const int index = beats_->indexAt(b.songTime);
  if (index <= b.beatIndex) return;
  b.beatIndex = index;
  if (beats_->levitationAt(index)) {
    levitate(b);
    return;
  }
  if (b.levitating) {
    // The stretch is over before the float was: the throw that follows is
    // the levitation pilot's to plan.
    out.ending = Ending::Levitation;
    stop = true;
    return;
  }
  if (b.mode == Mode::Wall || b.wallContactSteps > 0) b.velocity.y += beats_->boostAt(index);
}

void MotionModel::levitate(Body& b) const {
  const MotionRules& r = course_->rules;
  if (!b.levitating) {
    b.levitating = true;
    b.lift = b.velocity.y;
    b.levitationSteps = 0;
    b.mode = Mode::Air;
    b.gravityScale = 0;
    b.xFrozen = false;
    b.wallContactSteps = 0;
    b.ledge = -1;
    b.turning = false;
    b.stretched = false;
    setAngle(b, 0);
  }
  const float push = r.flyingAccelaration * std::max(b.lift / tuning::kLevitationSpeedScale, 1.0f);
  float rise = (b.lift > r.slidingSpeed || b.lift < 0) ? b.lift : r.slidingSpeed;
  rise += tuning::kLevitationLevelFactor * course_->musicLevel;
  b.velocity = {b.velocity.x + (b.position.x < 0 ? push : -push), rise};
  if (b.lift < 0) b.lift += tuning::kNegativeLiftDecay;
  else if (b.lift > 0) b.lift -= push;
  if (std::abs(b.lift) <= push) b.lift = 0;
}

void MotionModel::floatStep(Body& b, Outcome& out, bool& stop) const {
  const MotionRules& r = course_->rules;
  b.velocity = {damp(b.velocity.x, b.drag), damp(b.velocity.y, b.drag)};
  const Vector2 from = b.position;
  const Vector2 to = from + b.velocity * kDt;
  const int parts = sweepParts((to - from).length());
  for (int i = 1; i <= parts; ++i) {
    b.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(parts));
    const Box box = boxAt(b.position, r.halfSize, r.halfSize);
    if (touchHazard(box, out)) {
      out.ending = Ending::Killed;
      stop = true;
      return;
    }
    touchGems(box, out);
  }
  // Past its first moments, or out of reach of the cubes, the stretch is
  // the levitation pilot's.
  if (++b.levitationSteps >= tuning::kLevitationEntrySteps ||
      (b.lift <= r.slidingSpeed && std::abs(b.position.x) < tuning::kLevitationSafeX)) {
    out.ending = Ending::Levitation;
    stop = true;
  }
}

Box MotionModel::boxAt(Vector2 at, float halfWidth, float halfHeight) const {
  return {at.x - halfWidth, at.x + halfWidth, at.y - halfHeight, at.y + halfHeight};
}

bool MotionModel::touchHazard(const Box& box, Outcome& out) const {
  const Box wide = box.grown(tuning::kHazardMargin);
  const std::vector<Hazard>& hazards = course_->hazards;
  for (std::size_t i = firstReaching(hazards, box.bottom - 2, tallestHazard_); i < hazards.size(); ++i) {
    const Hazard& h = hazards[i];
    if (h.box.bottom > box.top + 2) break;  // sorted by bottom: the rest are higher
    if (h.box.top < box.bottom - 2) continue;
    out.clearance = std::min(out.clearance, boxGap(box, h.box));
    if (wide.overlaps(h.box)) return true;
  }
  return false;
}

void MotionModel::notePads(Body& b, const Box& box) const {
  int inside = -1;
  for (std::size_t i = 0; i < course_->pads.size(); ++i) {
    const Pad& pad = course_->pads[i];
    const Box trigger = pad.trigger.grown(slack_);
    if (!box.overlaps(trigger) || !touches(b, trigger)) continue;
    inside = static_cast<int>(i);
    if (b.padInside != inside) b.padDue = inside;
    break;
  }
  b.padInside = inside;
}

void MotionModel::fling(Body& b, int index, Outcome& out) const {
  const Pad& pad = course_->pads[static_cast<std::size_t>(index)];
  out.launched = true;
  if (index < 64) {
    const std::uint64_t bit = std::uint64_t{1} << index;
    if (b.padsFlung & bit) out.looped = true;
    b.padsFlung |= bit;
  }
  // The speed covers the pad-to-target distance in the jump time; the
  // direction is from where the character is.
  const Vector2 toTarget = pad.target - b.position;
  const float length = toTarget.length();
  const float speed = pad.jumpTime > 0 ? (pad.target - pad.centre).length() / pad.jumpTime : 0.0f;
  b.velocity = length > 1e-6f ? toTarget * (speed / length) : Vector2{0, 0};
  b.gravityScale = 0;
  b.xFrozen = false;
  if (b.mode != Mode::Air) {
    // Off the wall (or ledge) it was on: that contact ends after a step.
    b.wallContactSteps = b.mode == Mode::Wall ? tuning::kWallExitSteps : 0;
    b.mode = Mode::Air;
    b.ledge = -1;
  }
}

void MotionModel::touchGems(const Box& box, Outcome& out) const {
  const std::vector<Gem>& gems = course_->gems;
  const std::size_t n = std::min<std::size_t>(gems.size(), 64);
  for (std::size_t i = firstReaching(gems, box.bottom, tallestGem_); i < n; ++i) {
    if (gems[i].trigger.bottom > box.top) break;  // sorted by bottom
    if (!box.overlaps(gems[i].trigger)) continue;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (!(out.gemsTaken & bit)) {
      out.gemsTaken |= bit;
      ++out.gems;
    }
  }
}

void MotionModel::slide(Body& b, Outcome& out, bool& stop) const {
  const MotionRules& r = course_->rules;
  // Only a landing that holds the character long enough for a press is a
  // way out of a loop of pads; one they take it off at once is part of it.
  if (++b.wallSteps >= tuning::kWallChanceSteps) b.padsFlung = 0;
  b.velocity.x = 0;
  b.velocity.y = damp(b.velocity.y, b.drag);
  const float from = b.position.y;
  const float to = from + b.velocity.y * kDt;
  // Box2D never lets a body through a ledge; a slide flung by a pad covers
  // more than a ledge's height in a step, so the step is looked at in parts.
  const int parts = sweepParts(std::abs(to - from));
  for (int i = 1; i <= parts; ++i) {
    const float before = b.position.y;
    b.position.y = from + (to - from) * static_cast<float>(i) / static_cast<float>(parts);
    const Box box = boxAt(b.position, r.halfSize, r.halfSize);
    if (touchHazard(box, out)) {
      out.ending = Ending::Killed;
      stop = true;
      return;
    }
    // A ledge the character already touches (the contact keeps a hair of a
    // gap) holds it as much as one it runs into.
    const Box touching{box.left, box.right, box.bottom - kContactSlop, box.top + kContactSlop};
    const std::vector<Ledge>& ledges = course_->ledges;
    for (std::size_t j = firstReaching(ledges, touching.bottom, tallestLedge_); j < ledges.size(); ++j) {
      const Ledge& l = ledges[j];
      if (l.box.bottom > touching.top) break;
      if (!touching.overlaps(l.box)) continue;
      // Slid into its underside (or, sinking, onto its top): held there.
      b.position.y = before < l.box.centreY() ? l.box.bottom - r.halfSize : l.box.top + r.halfSize;
      b.velocity.y = 0;
      out.ending = Ending::Stuck;
      stop = true;
      return;
    }
    touchGems(box, out);
    notePads(b, box);
  }
}

void MotionModel::fly(Body& b, Outcome& out, bool& stop, bool stopOnLanding, int& due) const {
  const MotionRules& r = course_->rules;
  b.velocity = b.velocity + r.gravity * (b.gravityScale * kDt);
  if (b.xFrozen) b.velocity.x = 0;
  b.velocity = {damp(b.velocity.x, b.drag), damp(b.velocity.y, b.drag)};
  const Vector2 from = b.position;
  const Vector2 to = from + b.velocity * kDt;
  turn(b);
  if (b.wallContactSteps > 0 && --b.wallContactSteps == 0) {
    b.gravityScale = r.airGravityScale;
    b.drag = r.airDrag;
  }
  if (b.wallContactSteps == 0) b.stretched = b.turning;

  const Vector2 half = extent(b);
  const float hw = half.x;
  const float hh = half.y;
  const int parts = sweepParts((to - from).length());
  for (int i = 1; i <= parts; ++i) {
    const Vector2 before = b.position;
    b.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(parts));
    Box box = boxAt(b.position, hw, hh);
    if (touchHazard(box, out)) {
      out.ending = Ending::Killed;
      stop = true;
      return;
    }
    bool blocked = false;
    const std::vector<Ledge>& ledges = course_->ledges;
    for (std::size_t j = firstReaching(ledges, box.bottom - std::abs(slack_), tallestLedge_); j < ledges.size();
         ++j) {
      const Ledge& l = ledges[j];
      if (l.box.bottom > box.top) break;
      const Box ledge = l.box.grown(slack_);
      if (!box.overlaps(ledge) || !touches(b, ledge)) continue;
      // Which side it came from, by where its centre was: the turning box
      // can grow into a ledge from any side within a step.
      if (before.y >= l.box.top && b.velocity.y <= 0) {
        b.position.y = l.box.top + r.halfSize;
        b.velocity.y = 0;  // nothing brakes the rest: the character has no friction
        b.mode = Mode::Ledge;
        b.padsFlung = 0;
        b.ledge = static_cast<int>(&l - course_->ledges.data());
        b.gravityScale = r.airGravityScale;
        out.ending = Ending::OnLedge;
        stop = true;
        return;
      }
      // Any touch of a ledge gives the character its weight back (after a
      // pad's fling it has none).
      b.gravityScale = r.airGravityScale;
      const bool towardsTip = l.rightWall ? b.velocity.x > 0 : b.velocity.x < 0;
      if (before.y <= l.box.bottom && b.velocity.y > 0) {
        b.position.y = l.box.bottom - hh;
        b.velocity.y = 0;
      } else if (towardsTip) {
        b.position.x = l.rightWall ? l.box.left - hw : l.box.right + hw;
        b.velocity.x = 0;
      } else {
        // Grazing it on the way off: the contact takes nothing from the speed.
        continue;
      }
      out.bumped = true;
      blocked = true;
      box = boxAt(b.position, hw, hh);
    }
    if (reachesWall(b)) {
      // A fling reported in the same step comes first: towards the wall the
      // landing keeps only its rise; away from it, it takes the character
      // off again before the wall's contact can hold it.
      if (due >= 0) {
        fling(b, due, out);
        due = -1;
        const bool away = b.position.x > 0 ? b.velocity.x < 0 : b.velocity.x > 0;
        if (away) return;
      }
      landOnWall(b);
      // A trigger first touched on the way in flings in the next step, off
      // the wall again if it throws away from it.
      notePads(b, boxAt(b.position, r.halfSize, r.halfSize));
      // Such a landing is no place to act from: the flight goes on.
      if (stopOnLanding && b.padDue < 0) {
        out.ending = Ending::Landed;
        stop = true;
      }
      return;
    }
    touchGems(box, out);
    notePads(b, box);
    if (blocked) return;
  }
}

int MotionModel::support(const Body& b) const {
  const float half = course_->rules.halfSize;
  const float feet = b.position.y - half;
  for (std::size_t i = 0; i < course_->ledges.size(); ++i) {
    const Box& l = course_->ledges[i].box;
    if (std::abs(l.top - feet) > kStandTolerance) continue;
    if (b.position.x + half > l.left && b.position.x - half < l.right) return static_cast<int>(i);
  }
  return -1;
}

void MotionModel::stand(Body& b, Outcome& out, bool& stop) const {
  // Held up by the ledge, it slides along it as fast as it came, off its
  // tip or into the wall.
  b.velocity = {damp(b.velocity.x, b.drag), 0};
  b.position.x += b.velocity.x * tuning::kStepSeconds;
  const MotionRules& r = course_->rules;
  const Box box = boxAt(b.position, r.halfSize, r.halfSize);
  if (touchHazard(box, out)) {
    out.ending = Ending::Killed;
    stop = true;
    return;
  }
  if (reachesWall(b)) {
    landOnWall(b);
    return;
  }
  const bool held = b.ledge >= 0 && static_cast<std::size_t>(b.ledge) < course_->ledges.size() &&
                    box.right > course_->ledges[static_cast<std::size_t>(b.ledge)].box.left &&
                    box.left < course_->ledges[static_cast<std::size_t>(b.ledge)].box.right;
  if (!held) {
    b.mode = Mode::Air;
    b.ledge = -1;
  }
  touchGems(box, out);
  notePads(b, box);
}

bool MotionModel::reachesWall(const Body& b) const {
  const MotionRules& r = course_->rules;
  const float hw = extent(b).x;
  const bool hitsLeft = b.position.x - hw <= -r.wallFace && b.velocity.x <= 0;
  const bool hitsRight = b.position.x + hw >= r.wallFace && b.velocity.x >= 0;
  return (hitsLeft || hitsRight) && b.wallContactSteps == 0;
}

void MotionModel::landOnWall(Body& b) const {
  const MotionRules& r = course_->rules;
  const bool hitsRight = b.position.x > 0;
  b.rightWall = hitsRight;
  b.position.x = hitsRight ? r.wallFace - r.placementOffset : -r.wallFace + r.placementOffset;
  b.velocity = {0, b.velocity.y + r.slidingSpeed * tuning::kLandingBoostShare};
  b.mode = Mode::Wall;
  b.gravityScale = 0;
  b.drag = r.slidingDrag;
  b.xFrozen = true;
  b.turning = false;
  b.stretched = false;
  setAngle(b, 0);
  b.wallSteps = 0;
}

Vector2 MotionModel::extent(const Body& b) const {
  const MotionRules& r = course_->rules;
  if (!b.stretched && b.angle == 0) return {r.halfSize, r.halfSize};
  const float a = b.stretched ? r.halfSize * r.stretchAmount : r.halfSize;
  const float h = b.stretched ? r.halfSize * tuning::kFlightHeightShare : r.halfSize;
  const float c = std::abs(b.cosAngle);
  const float s = std::abs(b.sinAngle);
  return {a * c + h * s + tuning::kShapeMargin, a * s + h * c + tuning::kShapeMargin};
}

bool MotionModel::touches(const Body& b, const Box& box) const {
  const MotionRules& r = course_->rules;
  // The upright axes are the box test the caller made; the body's own two
  // axes are left (separating axes of two rectangles).
  const float a = (b.stretched ? r.halfSize * r.stretchAmount : r.halfSize) + tuning::kShapeMargin;
  const float h = (b.stretched ? r.halfSize * tuning::kFlightHeightShare : r.halfSize) + tuning::kShapeMargin;
  const Vector2 u{b.cosAngle, b.sinAngle};
  const Vector2 v{-u.y, u.x};
  const Vector2 d{box.centreX() - b.position.x, box.centreY() - b.position.y};
  const float bw = (box.right - box.left) / 2;
  const float bh = (box.top - box.bottom) / 2;
  const auto along = [](Vector2 p, Vector2 q) { return p.x * q.x + p.y * q.y; };
  if (std::abs(along(d, u)) > a + bw * std::abs(u.x) + bh * std::abs(u.y)) return false;
  if (std::abs(along(d, v)) > h + bw * std::abs(v.x) + bh * std::abs(v.y)) return false;
  return true;
}

void MotionModel::turn(Body& b) const {
  if (!b.turning || !(b.turnDistance > 0)) return;
  const float x = b.position.x;
  const float share = std::abs(b.turnX - x) / b.turnDistance;
  if (share > tuning::kTurnShare) return;
  const float rotation = course_->rules.inAirRotation;
  if (b.turnX < x) setAngle(b, -rotation * share / tuning::kTurnShare);
  else if (b.turnX > x) setAngle(b, -rotation * (1 - share / tuning::kTurnShare));
}

Vector2 MotionModel::aimHit(Vector2 from, Vector2 direction) const {
  const float length = direction.length();
  if (!(length > 0)) return {0, 0};
  const Vector2 d = direction * (1 / length);
  float nearest = 1e9f;
  const float face = course_->rules.wallFace;
  if (d.x > 0) nearest = (face - from.x) / d.x;
  if (d.x < 0) nearest = (-face - from.x) / d.x;
  // Slab test against each ledge's box.
  for (const Ledge& l : course_->ledges) {
    float t0 = 0;
    float t1 = nearest;
    bool miss = false;
    const float lo[2] = {l.box.left, l.box.bottom};
    const float hi[2] = {l.box.right, l.box.top};
    const float o[2] = {from.x, from.y};
    const float v[2] = {d.x, d.y};
    for (int axis = 0; axis < 2 && !miss; ++axis) {
      if (std::abs(v[axis]) < 1e-9f) {
        miss = o[axis] < lo[axis] || o[axis] > hi[axis];
        continue;
      }
      float a = (lo[axis] - o[axis]) / v[axis];
      float c = (hi[axis] - o[axis]) / v[axis];
      if (a > c) std::swap(a, c);
      t0 = std::max(t0, a);
      t1 = std::min(t1, c);
      miss = t0 > t1;
    }
    if (!miss && t0 > 0 && t0 < nearest) nearest = t0;
  }
  if (nearest >= 1e9f) return {0, 0};
  return from + d * nearest;
}

}  // namespace beatclimb::autopilot
