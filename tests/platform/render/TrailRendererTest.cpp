/*
 * Checks how a trail records, ages and drops its points, and how its colour and width change with
 * age. The tests move the object and then call advance themselves, which ages the existing points
 * and may add one at the current position. The fixture sets the points' life to 0.5 s, on which
 * the expected ages and fades rest.
 */
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

using platform::TrailRenderer;

class TrailRendererTest : public ::testing::Test {
 protected:
  TrailRendererTest() : trail(run.world().createObject("Player").addComponent<TrailRenderer>()) {
    trail.setTime(0.5f);
  }
  void moveTo(float x, float y) { trail.transform().setPosition({x, y, 0}); }

  // Declared before the trail, because the reference is bound to a component created in this
  // runner's world.
  platform::HeadlessRunner run;
  TrailRenderer& trail;
};

TEST_F(TrailRendererTest, RecordsPositionsAsTheObjectMovesAndAgesThem) {
  for (int i = 0; i < 5; ++i) {
    moveTo(0, static_cast<float>(i));
    trail.advance(0.1f);
  }
  ASSERT_EQ(trail.points().size(), 5u);
  EXPECT_FLOAT_EQ(trail.points().front().position.y, 0);
  EXPECT_FLOAT_EQ(trail.points().back().position.y, 4);
  // The first point is recorded at age 0 in the first step and then aged by the four later ones: 4
  // * 0.1.
  EXPECT_NEAR(trail.points().front().age, 0.4f, 1e-6);
  EXPECT_FLOAT_EQ(trail.points().back().age, 0);
}

TEST_F(TrailRendererTest, SkipsMovesShorterThanTheMinimumDistance) {
  moveTo(0, 0);
  trail.advance(0.02f);
  // A move of 0.05 is under the minimum distance and adds nothing; 0.2 from the recorded point is
  // enough.
  moveTo(0, 0.05f);
  trail.advance(0.02f);
  EXPECT_EQ(trail.points().size(), 1u);
  moveTo(0, 0.2f);
  trail.advance(0.02f);
  EXPECT_EQ(trail.points().size(), 2u);
}

TEST_F(TrailRendererTest, PointsExpireAfterTheirTimeAndStopWhenNotEmitting) {
  moveTo(0, 0);
  trail.advance(0.1f);
  moveTo(0, 1);
  trail.setEmitting(false);
  trail.advance(0.3f);
  EXPECT_EQ(trail.points().size(), 1u) << "no new point while not emitting";
  trail.advance(0.3f);
  EXPECT_TRUE(trail.points().empty()) << "0.6 s old: past the 0.5 s life";
}

TEST_F(TrailRendererTest, ReenablingStartsAnEmptyRibbon) {
  moveTo(0, 0);
  trail.advance(0.1f);
  moveTo(0, 1);
  trail.advance(0.1f);
  // No advance comes between the two calls, so the toggle itself has to empty the trail.
  trail.setEnabled(false);
  trail.setEnabled(true);
  EXPECT_TRUE(trail.points().empty());
}

TEST_F(TrailRendererTest, ColourAndWidthFadeFromStartToEndOverTheLife) {
  trail.setStartColor({1, 0, 0, 1});
  trail.setEndColor({0, 0, 1, 0});
  trail.setWidthMultiplier(0.5f);
  EXPECT_EQ(trail.colorAt(0), (platform::Color{1, 0, 0, 1}));
  // An age of 0.25 is half of the 0.5 s life, so each channel is midway. The width likewise falls
  // from 0.5 through 0.25 to 0.
  EXPECT_EQ(trail.colorAt(0.25f), (platform::Color{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(trail.colorAt(0.5f), (platform::Color{0, 0, 1, 0}));
  EXPECT_FLOAT_EQ(trail.widthAt(0), 0.5f);
  EXPECT_FLOAT_EQ(trail.widthAt(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(trail.widthAt(0.5f), 0);
}

}  // namespace
