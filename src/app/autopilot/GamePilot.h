#pragma once

#include <vector>

#include "app/Autopilot.h"
#include "app/autopilot/ClimbPlanner.h"
#include "app/autopilot/Course.h"
#include "app/autopilot/CourseReader.h"
#include "app/autopilot/LevitationPilot.h"
#include "app/autopilot/MenuPilot.h"
#include "app/autopilot/PointerHand.h"

namespace beatclimb::autopilot {

// The game's own player. Every frame, before the frame runs, it reads the
// run (CourseReader) and hands it to whoever's turn it is: the menu pilot
// when a screen of the run is up, the levitation pilot through a stretch,
// otherwise the climb planner while the character is on a wall or a ledge.
// All of them act through the pointer hand alone; nothing here writes to
// the world.
class GamePilot : public Autopilot {
 public:
  void beforeFrame(platform::Engine& engine, const platform::Camera& camera, platform::InputSystem& input) override;

 private:
  void climb(const platform::Camera& camera, platform::InputSystem& input);

  CourseReader reader_;
  Course course_;
  ClimbPlanner planner_;
  LevitationPilot levitation_;
  MenuPilot menus_;
  PointerHand hand_;
  bool releaseNext_ = false;  // a held button was moved to a jump's aim: let go now
  int sinceTap_ = 1 << 20;    // frames since the last jump
  int grounded_ = 0;          // frames on a wall or a ledge in a row
  // The last plan and the moment it was made for: a frame without a physics
  // step since (the game draws more often than it steps) finds the world as
  // it was, and the plan stands.
  ClimbMove lastMove_;
  float lastPlanTime_ = -1;
  platform::Vector2 lastPlanPosition_;
  platform::Vector2 lastPlanVelocity_;
  bool replannedLazily_ = false;  // the last plan stood in for a skipped one: the next is made afresh
};

}  // namespace beatclimb::autopilot
