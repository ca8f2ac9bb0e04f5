#include "app/Autopilot.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb {
namespace {

constexpr double kJumpInterval = 1.0;  // seconds of engine time between two jumps
constexpr double kHoldSeconds = 0.15;  // how long the button stays down: a crouch before the jump
constexpr float kWallLine = 3.5f;      // world x of the walls' inner faces
constexpr float kAimAbove = 3;         // world units above the character it aims at

class PressTowardsTheOtherWall : public Autopilot {
 public:
  void beforeFrame(platform::Engine& engine, const platform::Camera& camera, platform::InputSystem& input) override {
    const double now = engine.time().time();
    if (held_) {
      if (now >= releaseAt_) {
        input.injectMouse(platform::MouseAction::Release, at_);
        held_ = false;
      }
      return;
    }
    if (now < nextJump_) return;
    const platform::GameObject* character = platform::GameObject::findWithTag("Player");
    if (!character) return;
    const platform::Vector3 p = character->transform().position();
    const platform::Vector3 aim{p.x < 0 ? kWallLine : -kWallLine, p.y + kAimAbove, 0};
    const platform::Vector3 screen = camera.worldToScreenPoint(aim);
    at_ = {screen.x, screen.y};
    input.injectMouse(platform::MouseAction::Press, at_);
    held_ = true;
    releaseAt_ = now + kHoldSeconds;
    nextJump_ = now + kJumpInterval;
  }

 private:
  bool held_ = false;
  double releaseAt_ = 0;
  double nextJump_ = kJumpInterval;
  platform::Vector2 at_;
};

}  // namespace

std::unique_ptr<Autopilot> makeAutopilot() { return std::make_unique<PressTowardsTheOtherWall>(); }

}  // namespace beatclimb
