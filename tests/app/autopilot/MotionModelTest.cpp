// The autopilot's prediction of the character's motion: against hand-made
// courses for the rules it must not get wrong, and against the game's own
// physics for a real jump.
#include "app/autopilot/MotionModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "app/autopilot/CourseFixtures.h"
#include "app/autopilot/CourseReader.h"
#include "app/autopilot/GameWorld.h"
#include "app/autopilot/PointerHand.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

namespace autopilot_test {
namespace {

using Ending = MotionModel::Ending;
using Mode = MotionModel::Mode;

TEST(MotionModel, ASlideStopsUnderTheLedgeAboveHoweverFastItGoes) {
  // A pad can fling the character up a wall at over 100 units/s, more than a
  // ledge's height per step; the game never lets it through, nor may the model.
  for (const float speed : {12.0f, 40.0f, 120.0f}) {
    Course c = gameCourse();
    c.rules.destructerRisePerStep = 0;
    onWall(c, false, 0, speed);
    c.ledges.push_back(ledge(false, 6, 2));
    const beatclimb::autopilot::BeatTrack beats;
    const MotionModel model(c, beats);
    const MotionModel::Outcome o = model.run(model.now(), 200, true);
    EXPECT_EQ(o.ending, Ending::Stuck) << "at " << speed;
    EXPECT_NEAR(o.body.position.y, 6 - 0.35f - 0.3f, 1e-4f) << "under the ledge, at " << speed;
  }
}

TEST(MotionModel, ASlideIntoADeathCubeKillsAndOneOnTheOtherWallDoesNot) {
  Course c = gameCourse();
  onWall(c, true, 0, 10);
  c.hazards.push_back(cube(false, 3));
  const beatclimb::autopilot::BeatTrack beats;
  EXPECT_NE(MotionModel(c, beats).run(MotionModel(c, beats).now(), 40, true).ending, Ending::Killed);
  c.hazards.push_back(cube(true, 3));
  EXPECT_EQ(MotionModel(c, beats).run(MotionModel(c, beats).now(), 40, true).ending, Ending::Killed);
}

TEST(MotionModel, TheBeatsToComeBoostTheSlide) {
  // A bass beat in frame 20 adds half the sliding speed when the slide gets there.
  const beatclimb::Level level = beatLevel(2, [](int i, beatclimb::SpectralFluxInfo& f) { f.isPeak[1] = i == 20; });
  const beatclimb::autopilot::BeatTrack beats(&level, 8);
  Course c = gameCourse();
  c.rules.destructerRisePerStep = 0;
  onWall(c, false, 0, 4);
  const MotionModel model(c, beats);
  std::vector<MotionModel::Body> trail;
  model.run(model.now(), 40, true, &trail);
  ASSERT_EQ(trail.size(), 40u);
  // One step gains the beat, less the step's share of the slide's drag.
  int rises = 0;
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const float rise = trail[i].velocity.y - trail[i - 1].velocity.y;
    if (rise <= 0) continue;
    ++rises;
    EXPECT_NEAR(rise, 4 / (1 + 0.02f * 1.4f) - trail[i - 1].velocity.y * (1 - 1 / (1 + 0.02f * 1.4f)), 1e-3f);
    EXPECT_NEAR(trail[i].songTime, 21.0f / 43, 0.03f) << "in the step of frame 20";
  }
  EXPECT_EQ(rises, 1);
}

TEST(MotionModel, AJumpFromUnderALedgeOnAHeldXStaysOnTheWall) {
  // Snapped to the wall (x held) and touching a ledge last, a jump keeps the
  // x: the character cannot leave the wall that way, only slide along it.
  Course c = gameCourse();
  onWall(c, false, 5.35f - 0.3f, 0);
  c.ledges.push_back(ledge(false, 5.7f, 2));
  c.character.surface = Surface::Ledge;
  const beatclimb::autopilot::BeatTrack beats;
  const MotionModel model(c, beats);
  const MotionModel::Body jumped = model.jump(model.now(), {0.7f, 0.7f}, Surface::Ledge, 17);
  EXPECT_EQ(jumped.mode, Mode::Wall);
  EXPECT_EQ(jumped.velocity.x, 0);
  // From the wall's own contact the same jump goes across.
  EXPECT_EQ(model.jump(model.now(), {0.7f, 0.7f}, Surface::LeftWall, 17).mode, Mode::Air);
}

TEST(MotionModel, AStretchBegunUnderADeathCubeCarriesTheRiseIntoIt) {
  // A stretch from frame 10 on: the character leaves the wall with the rise
  // it had, pushed towards the middle only a little per beat, so a cube
  // close above on its wall still kills; one well above it does not, nor the
  // same cube from a slow start.
  const beatclimb::Level level =
      beatLevel(3, [](int i, beatclimb::SpectralFluxInfo& f) { f.isLevitationTime = i >= 10; });
  const beatclimb::autopilot::BeatTrack beats(&level, 8);
  for (const auto& [cubeY, speed, killed] : {std::tuple{9.0f, 25.0f, true}, std::tuple{30.0f, 25.0f, false},
                                             std::tuple{9.0f, 2.0f, false}}) {
    Course c = gameCourse();
    c.rules.flyingAccelaration = 0.3f;
    c.rules.destructerRisePerStep = 0;
    onWall(c, false, 0, speed);
    c.hazards.push_back(cube(false, cubeY));
    const MotionModel model(c, beats);
    const MotionModel::Outcome o = model.run(model.now(), 200, true);
    EXPECT_EQ(o.ending, killed ? Ending::Killed : Ending::Levitation) << "cube at " << cubeY << ", rising " << speed;
  }
}

TEST(MotionModel, APadFlingsAStepAfterItIsTouchedAndNotAgainWhileInside) {
  // The trigger's report comes a step late; the fling covers the pad-to-target
  // distance (5) in the jump time (0.25 s): 20 units/s, from where the
  // character then is.
  Course c = gameCourse();
  c.character.position = {-1.5f, 10};
  c.character.velocity = {6, 0};
  c.character.gravityScale = 0;
  c.character.drag = 0;
  c.pads.push_back({{-0.7f, 0.7f, 9.3f, 10.7f}, {0, 10}, {0, 15}, 0.25f});
  const beatclimb::autopilot::BeatTrack beats;
  const MotionModel model(c, beats);
  std::vector<MotionModel::Body> trail;
  model.run(model.now(), 12, false, &trail);
  std::size_t flung = 0;
  while (flung < trail.size() && trail[flung].velocity.y == 0) ++flung;
  ASSERT_LT(flung, trail.size());
  const MotionModel::Body& b = trail[flung];
  EXPECT_NEAR(b.velocity.length(), 20, 1e-3f);
  EXPECT_NEAR(std::atan2(b.velocity.y, b.velocity.x), std::atan2(15 - b.position.y, 0 - b.position.x), 1e-3f);
  // Entered at the end of one step, flung at the end of the next.
  EXPECT_GT(trail[flung - 1].position.x + 0.38f, -0.7f);
  EXPECT_LT(trail[flung - 2].position.x + 0.38f, -0.7f + 0.2f);

  // A character already inside the trigger when the planning starts had its
  // touch already: no fling.
  c.character.position = {0, 10};
  c.character.velocity = {0, 0};
  const MotionModel inside(c, beats);
  EXPECT_FALSE(inside.run(inside.now(), 10, false).launched);
}

TEST(MotionModel, PadsThatThrowTheCharacterRoundALoopAreADeath) {
  // The last pad of a chain throws the character along the line of its
  // target, through the trigger of the pad before it, which throws it back
  // (touched only as the character reaches the wall, it flings a step after
  // the landing, off the wall again before a press could be made): no press
  // gets it out before the destructer does. Without the pad back there is
  // no loop, and it lands on the wall.
  for (const bool loop : {true, false}) {
    Course c = gameCourse();
    c.rules.destructerRisePerStep = 0;
    c.character.position = {0.25f, 10.3f};
    c.character.velocity = {25, 0};
    c.character.gravityScale = 0;
    c.character.drag = 0;
    c.pads.push_back({{2.3f, 3.7f, 9.3f, 10.7f}, {3, 10}, {-4, 10.3f}, 0.25f});
    if (loop) c.pads.push_back({{-4.7f, -3.3f, 9.6f, 11.0f}, {-4, 10.3f}, {4, 10.3f}, 0.25f});
    const beatclimb::autopilot::BeatTrack beats;
    const MotionModel model(c, beats);
    const MotionModel::Outcome o = model.run(model.now(), 100, true);
    EXPECT_EQ(o.ending, loop ? Ending::Caught : Ending::Landed) << (loop ? "loop" : "no loop");
  }
}

TEST(MotionModel, AJumpAcrossLandsWhereTheGameLandsIt) {
  // The game scene with a ledge-free first second, the character on the
  // right wall: the model's landing of a 40-degree jump against the physics'.
  testing_support::ScopedDataPath data;
  GameWorld game({craftedLevel(12, {{{11, 1, false}}}), silence(12)});
  for (int i = 0; i < 40; ++i) game.step();
  beatclimb::PlayerController& player = game.character();
  ASSERT_TRUE(player.collidingWithSlider) << "the character starts on its wall";

  beatclimb::autopilot::CourseReader reader;
  Course course;
  ASSERT_TRUE(reader.read(game.engine(), course));
  const MotionModel model(course, reader.beats());
  const float radians = 40 * std::numbers::pi_v<float> / 180;
  const platform::Vector2 aim{-std::cos(radians), std::sin(radians)};
  std::vector<MotionModel::Body> trail;
  const MotionModel::Outcome predicted = model.run(
      model.jump(model.now(), aim, course.character.surface, model.nextJumpSpeed(player.prevJumpF)), 100, true, &trail);
  ASSERT_EQ(predicted.ending, Ending::Landed);

  beatclimb::autopilot::PointerHand hand;
  ASSERT_TRUE(hand.tap(game.input(), *platform::Camera::main(), course.character.position, aim));
  // Every fixed step of the flight where the model put it (some frames of
  // the 60 a second have no step of their own).
  const double start = game.engine().time().fixedTime();
  float worst = 0;
  for (int frame = 0; frame < 120 && !(frame > 2 && player.collidingWithSlider); ++frame) {
    game.step();
    const auto step = static_cast<std::size_t>(std::lround((game.engine().time().fixedTime() - start) / 0.02)) - 1;
    if (step >= trail.size() || player.collidingWithSlider) continue;
    const platform::Vector3 at = player.transform().position();
    worst = std::max(worst, (platform::Vector2{at.x, at.y} - trail[step].position).length());
  }
  EXPECT_LT(worst, 0.05f) << "world units off the predicted path in flight";
  ASSERT_LT(player.transform().position().x, 0) << "landed on the left wall";
  // Box2D reports the landing a step after the touch; a few tenths of a unit
  // is what that step is worth at the speed of the landing.
  EXPECT_NEAR(player.transform().position().y, predicted.body.position.y, 0.3f);
}

}  // namespace
}  // namespace autopilot_test
