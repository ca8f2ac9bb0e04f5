#pragma once

#include <memory>

namespace platform {
class Camera;
class Engine;
class InputSystem;
}  // namespace platform

namespace beatclimb {

// The game's own player for `play --autopilot`: once per frame, before the
// frame runs, it looks at the world and injects the pointer presses, moves
// and releases a player would make, at world points converted to the screen
// through the camera. It may read anything (the level, the music clock, the
// state of the world) but acts only through input, so a recording of its
// run replays to the same run without it.
class Autopilot {
 public:
  virtual ~Autopilot() = default;
  // camera: the main camera of the frame about to run.
  virtual void beforeFrame(platform::Engine& engine, const platform::Camera& camera, platform::InputSystem& input) = 0;
};

// The stand-in policy until the real player is written: in the game scene,
// once a second, it presses towards the opposite wall a little above the
// character, holds for a moment and lets go (a jump across).
std::unique_ptr<Autopilot> makeAutopilot();

}  // namespace beatclimb
