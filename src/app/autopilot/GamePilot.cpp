#include "app/autopilot/GamePilot.h"

#include "app/autopilot/MotionModel.h"
#include "app/autopilot/PilotTuning.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"

namespace beatclimb::autopilot {
namespace {

// The buttons of the run's display (the pause button): the aim keeps off them.
std::vector<platform::ScreenRect> displayButtons(const LevelMenuHandler& menu) {
  std::vector<platform::ScreenRect> rects;
  const platform::GameObject* display = menu.levelMenu.get();
  if (!display || !display->activeInHierarchy()) return rects;
  for (const platform::Button* b : display->getComponentsInChildren<platform::Button>())
    if (const auto* r = b->gameObject().getComponent<platform::RectTransform>()) rects.push_back(r->screenRect());
  return rects;
}

}  // namespace

void GamePilot::beforeFrame(platform::Engine& engine, const platform::Camera& camera, platform::InputSystem& input) {
  hand_.beforeFrame(input);
  if (!reader_.read(engine, course_)) return;

  if (LevelMenuHandler* menu = reader_.runController()) {
    if (menus_.act(*menu, hand_, input) != MenuPilot::Screen::Run) {
      releaseNext_ = false;
      if (hand_.held() && !hand_.clicking()) hand_.release(input);
      return;
    }
    hand_.setAvoided(displayButtons(*menu));
  }
  const PlayerController* player = reader_.character();
  if (!player->canBeControlled || player->isDead || !player->isActiveAndEnabled()) {
    if (hand_.held()) hand_.release(input);
    return;
  }
  if (const auto command = levitation_.steer(course_, reader_.beats(), planner_)) {
    releaseNext_ = false;
    if (command->hold) hand_.hold(input, camera, command->point);
    else hand_.release(input);
    return;
  }
  climb(camera, input);
}

void GamePilot::climb(const platform::Camera& camera, platform::InputSystem& input) {
  ++sinceTap_;
  if (releaseNext_) {
    releaseNext_ = false;
    hand_.release(input);
    return;
  }
  const Character& c = course_.character;
  if (!c.onWall && !c.onLedge) {
    grounded_ = 0;
    return;  // in the air: nothing a player can do
  }
  ++grounded_;
  // The wall's contact outlasts a jump by a step or two; a second press then
  // would jump again from where the first one left it.
  if (sinceTap_ <= tuning::kTapSettleFrames) return;
  const bool unchanged = course_.songTime == lastPlanTime_ && c.position.x == lastPlanPosition_.x &&
                         c.position.y == lastPlanPosition_.y && c.velocity.x == lastPlanVelocity_.x &&
                         c.velocity.y == lastPlanVelocity_.y;
  // A plan one step old whose move is still well off stands for another
  // step: what that step could change comes in time for the next plan, made
  // before the move is due.
  const float sincePlan = course_.songTime - lastPlanTime_;
  const bool stepOld = sincePlan > 0 && sincePlan < 1.5f * tuning::kStepSeconds;
  const bool farOff = lastMove_.kind == ClimbMove::Kind::Wait || lastMove_.delay > tuning::kLazyReplanSteps;
  if (!unchanged && !(stepOld && farOff && !replannedLazily_)) {
    const MotionModel model(course_, reader_.beats());
    const auto canAim = [&](platform::Vector2 direction) { return hand_.canAim(camera, c.position, direction); };
    lastMove_ = planner_.plan(model, c.surface, canAim);
    lastPlanTime_ = course_.songTime;
    lastPlanPosition_ = c.position;
    lastPlanVelocity_ = c.velocity;
    replannedLazily_ = false;
  } else if (!unchanged) {
    // Standing in for the skipped plan: the move is a step nearer.
    replannedLazily_ = true;
    lastPlanTime_ = course_.songTime;
    lastPlanPosition_ = c.position;
    lastPlanVelocity_ = c.velocity;
    if (lastMove_.kind != ClimbMove::Kind::Wait) --lastMove_.delay;
  }
  const ClimbMove& move = lastMove_;
  if (hand_.held()) {
    // Still down from a stretch: a release jumps at the held aim, so aim
    // first and let go in the next frame.
    const platform::Vector2 aim = move.kind == ClimbMove::Kind::Wait ? platform::Vector2{0, 1} : move.aim;
    hand_.hold(input, camera, c.position + aim);
    releaseNext_ = move.kind != ClimbMove::Kind::Wait && move.delay <= 1;
    return;
  }
  if (move.kind == ClimbMove::Kind::Wait || move.delay != 0) return;
  if (move.kind == ClimbMove::Kind::Jump && c.onWall && grounded_ < tuning::kLandingSettleFrames) return;
  if (hand_.tap(input, camera, c.position, move.aim)) sinceTap_ = 0;
}

}  // namespace beatclimb::autopilot
