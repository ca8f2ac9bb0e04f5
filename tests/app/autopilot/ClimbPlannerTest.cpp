// The climb planner playing the motion model itself: every step it plans
// from where the model has the character, makes the move when the plan says
// now, and the model carries on. What it must do is read off the outcome.
#include "app/autopilot/ClimbPlanner.h"

#include <gtest/gtest.h>

#include "app/autopilot/CourseFixtures.h"

namespace autopilot_test {
namespace {

using beatclimb::autopilot::ClimbMove;
using beatclimb::autopilot::ClimbPlanner;
using Ending = MotionModel::Ending;
using Mode = MotionModel::Mode;

struct Played {
  Ending ending = Ending::Horizon;
  MotionModel::Body body;
  std::vector<ClimbMove> moves;  // the moves made, in order
};

// Up to `steps` of the planner against the model.
Played play(Course course, int steps, const ClimbPlanner::AimCheck& canAim = {}) {
  const beatclimb::autopilot::BeatTrack beats;
  const ClimbPlanner planner;
  Played played;
  MotionModel::Body body = MotionModel(course, beats).now();
  for (int i = 0; i < steps; ++i) {
    const MotionModel model(course, beats);
    if (body.mode != Mode::Air) {
      const ClimbMove move = planner.plan(model, course.character.surface, canAim);
      if (move.kind != ClimbMove::Kind::Wait && move.delay == 0) {
        body = model.jump(body, move.aim, course.character.surface, model.nextJumpSpeed(course.character.jumpSpeed));
        course.character.jumpSpeed = model.nextJumpSpeed(course.character.jumpSpeed);
        played.moves.push_back(move);
      }
    }
    const MotionModel::Outcome o = model.run(body, 1, false);
    body = o.body;
    becomes(course, body);
    if (o.ending == Ending::Stuck) {
      course.character.onLedge = true;
      course.character.surface = Surface::Ledge;
    }
    if (o.ending == Ending::Killed || o.ending == Ending::Caught) {
      played.ending = o.ending;
      break;
    }
  }
  played.body = body;
  return played;
}

TEST(ClimbPlanner, GetsRoundTheLedgesOfAnAlternatingCourse) {
  // Ledges 5 units apart, alternating walls, some of them death cubes: the
  // climb of a loud stretch of a song, with the destructer close behind.
  Course c = gameCourse();
  onWall(c, true, 0, 6);
  for (int k = 1; k < 14; ++k) {
    const bool right = k % 2 == 0;
    if (k % 3 == 0) c.hazards.push_back(cube(right, 5.0f * static_cast<float>(k)));
    else c.ledges.push_back(ledge(right, 5.0f * static_cast<float>(k), 1 + k % 3));
  }
  c.destructerY = -4;
  const Played p = play(c, 250);  // 5 s
  EXPECT_NE(p.ending, Ending::Killed);
  EXPECT_NE(p.ending, Ending::Caught);
  EXPECT_GT(p.body.position.y, 30) << "it keeps ahead of the destructer";
}

TEST(ClimbPlanner, LeavesTheWallBeforeADeathCubeAbove) {
  Course c = gameCourse();
  onWall(c, false, 0, 12);
  c.hazards.push_back(cube(false, 4));
  const Played p = play(c, 100);
  EXPECT_EQ(p.ending, Ending::Horizon) << "alive";
  ASSERT_FALSE(p.moves.empty());
  EXPECT_EQ(p.moves.front().kind, ClimbMove::Kind::Jump) << "a hop along the wall would meet the cube";
}

TEST(ClimbPlanner, PushesDownFromUnderALedgeWhenItsXIsHeld) {
  // Stuck under a ledge with the wall's snap holding its x, a jump across
  // does nothing; down along the wall the wall's contact is the last again.
  Course c = gameCourse();
  onWall(c, false, 5.35f - 0.3f, 0);
  c.character.surface = Surface::Ledge;
  c.character.onLedge = true;
  c.ledges.push_back(ledge(false, 5.7f, 2));
  c.destructerY = -5;
  const beatclimb::autopilot::BeatTrack beats;
  const ClimbMove move = ClimbPlanner().plan(MotionModel(c, beats), Surface::Ledge);
  ASSERT_EQ(move.kind, ClimbMove::Kind::Jump);
  EXPECT_EQ(move.delay, 0);
  EXPECT_LT(move.aim.y, 0) << "down";
  const Played p = play(c, 150);
  EXPECT_EQ(p.ending, Ending::Horizon);
  EXPECT_GT(p.body.position.y, 8) << "and then past the ledge";
}

TEST(ClimbPlanner, JumpsOffALedgesTipItHangsAgainstInTheAir) {
  // Stopped against the tip of a ledge on the right in mid-air, the character
  // falls towards the destructer; the obstacle's contact lets a press jump
  // off it, and waiting is death.
  Course c = gameCourse();
  c.character.position = {2.2f, 10};
  c.character.velocity = {0, 0};
  c.character.onLedge = true;
  c.character.surface = Surface::Ledge;
  c.character.gravityScale = 2;
  c.character.drag = c.rules.airDrag;
  c.ledges.push_back(ledge(true, 10, 1));
  c.destructerY = 11;  // kills below y = 8
  const beatclimb::autopilot::BeatTrack beats;
  const ClimbMove move = ClimbPlanner().plan(MotionModel(c, beats), Surface::Ledge);
  ASSERT_EQ(move.kind, ClimbMove::Kind::Jump);
  EXPECT_EQ(move.delay, 0);
  EXPECT_TRUE(move.safe);
  EXPECT_LT(move.aim.x, 0) << "away from the wall the ledge stands on";
}

TEST(ClimbPlanner, MakesNoMoveThePointerCannotMake) {
  // With only aims to the upper right reachable on the screen, the move made
  // now is one of them, and there is still one.
  Course c = gameCourse();
  onWall(c, false, 0, 6);
  c.ledges.push_back(ledge(false, 8, 1));
  const auto upperRight = [](platform::Vector2 d) { return d.x > 0 && d.y > 0.3f; };
  const beatclimb::autopilot::BeatTrack beats;
  for (int i = 0; i < 40; ++i) {
    const ClimbMove move = ClimbPlanner().plan(MotionModel(c, beats), c.character.surface, upperRight);
    if (move.delay != 0 || move.kind == ClimbMove::Kind::Wait) continue;
    EXPECT_TRUE(upperRight(move.aim));
  }
  EXPECT_EQ(play(c, 100, upperRight).ending, Ending::Horizon);
}

TEST(ClimbPlanner, MovesWhileItCanWhenTheSongsEndWouldLeaveItInDanger) {
  // The controls go in 0.1 s and the end screen comes a second later; left
  // sliding, the character would meet the cube above before it.
  Course c = gameCourse();
  onWall(c, true, 0, 9);
  c.hazards.push_back(cube(true, 7));
  c.songTime = 10;
  c.controlEnds = 10.1f;
  c.runEnds = 11.1f;
  const beatclimb::autopilot::BeatTrack beats;
  const ClimbMove move = ClimbPlanner().plan(MotionModel(c, beats), c.character.surface);
  EXPECT_NE(move.kind, ClimbMove::Kind::Wait);
  EXPECT_LE(move.delay, 5);
  EXPECT_TRUE(move.safe);
}

}  // namespace
}  // namespace autopilot_test
