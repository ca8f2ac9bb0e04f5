#pragma once

#include <vector>

#include "app/autopilot/BeatTrack.h"
#include "app/autopilot/Course.h"
#include "app/autopilot/MotionModel.h"
#include "levelgen/Level.h"

namespace autopilot_test {

using beatclimb::autopilot::Box;
using beatclimb::autopilot::Course;
using beatclimb::autopilot::MotionModel;
using beatclimb::autopilot::Surface;

// The character's rules as the game scene sets them (GameWorldData.h), so
// that the planner's tests play the game's own character.
inline Course gameCourse() {
  Course c;
  c.rules.gravity = {0, -9.81f};
  c.rules.airGravityScale = 2;
  c.rules.slidingSpeed = 8;
  c.rules.slidingDrag = 1.4f;
  c.rules.airDrag = 0.25f;
  c.rules.jumpForce = 17;
  c.rules.halfSize = 0.3f;
  c.rules.placementOffset = 0.3f;
  c.rules.stretchAmount = 1.35f;
  c.rules.destructer = true;
  c.rules.destructerRisePerStep = 0.15f;
  c.rules.destructerMinDistance = 8;
  c.rules.destructerKillInset = 5;
  c.character.jumpSpeed = 17;
  c.destructerY = -100;
  return c;
}

// The character sliding up a wall at a speed.
inline void onWall(Course& c, bool right, float y, float speed) {
  c.character.position = {right ? 3.2f : -3.2f, y};
  c.character.velocity = {0, speed};
  c.character.onWall = true;
  c.character.onLedge = false;
  c.character.surface = right ? Surface::RightWall : Surface::LeftWall;
  c.character.gravityScale = 0;
  c.character.drag = c.rules.slidingDrag;
  c.character.xFrozen = true;
}

// An obstacle of `size` tiles on a wall, 0.7 high, centred at y.
inline beatclimb::autopilot::Ledge ledge(bool right, float y, int size) {
  const auto s = static_cast<float>(size);
  return {right ? Box{3.5f - s, 3.5f, y - 0.35f, y + 0.35f} : Box{-3.5f, -3.5f + s, y - 0.35f, y + 0.35f}, right};
}

// A death cube at its widest (2.3), 1 high, centred at y.
inline beatclimb::autopilot::Hazard cube(bool right, float y) {
  return {right ? Box{1.2f, 3.5f, y - 0.5f, y + 0.5f} : Box{-3.5f, -1.2f, y - 0.5f, y + 0.5f}, right};
}

// A level of `seconds` whose spectrum frames (43 a second) are given by
// `mark` (frame index -> record), for the beats the model reads ahead.
template <typename Mark>
beatclimb::Level beatLevel(int seconds, Mark mark) {
  beatclimb::Level level;
  level.clipLengthOverride = static_cast<float>(seconds);
  level.subLevels.emplace_back(1.0f);
  for (int i = 0; i < seconds * 43; ++i) {
    beatclimb::SpectralFluxInfo frame(static_cast<float>(i) / 43);
    mark(i, frame);
    level.spectralFluxSamples.push_back(frame);
  }
  return level;
}

// The model's body written back as the world would show it next frame, so
// that a test can let the planner play the model itself.
inline void becomes(Course& c, const MotionModel::Body& b) {
  c.character.position = b.position;
  c.character.velocity = b.velocity;
  c.character.onWall = b.mode == MotionModel::Mode::Wall;
  c.character.onLedge = b.mode == MotionModel::Mode::Ledge;
  c.character.gravityScale = b.gravityScale;
  c.character.drag = b.drag;
  c.character.xFrozen = b.xFrozen;
  c.character.lastBeatIndex = b.beatIndex;
  if (b.mode == MotionModel::Mode::Wall) c.character.surface = b.rightWall ? Surface::RightWall : Surface::LeftWall;
  c.destructerY = b.destructerY;
  c.songTime = b.songTime;
}

}  // namespace autopilot_test
