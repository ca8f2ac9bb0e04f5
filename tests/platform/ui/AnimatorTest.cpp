/*
 * Drives an animator with small hand-built controllers and reads the results off the animated
 * objects. A controller pairs conditions with tracks; a test attaches it through animate(), sets
 * parameters and steps the runner. Setting a parameter only records it: the matching rule fires in
 * a following frame and playback advances from there. With 0.02 s frames the expected values
 * follow from frame counts, 25 frames being half a second.
 */
#include "platform/ui/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using platform::AnimatedProperty;
using platform::AnimationTrack;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorParameter;

// 0.02 s frames so that track times land on whole frames.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : run(0.02) {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
  }

  // The entry pose and the rules that already match are applied by the time this returns, so tests
  // that read a pose add the animated component or child first.
  platform::Animator& animate(platform::GameObject& o, AnimatorController controller) {
    return o.addComponent<platform::Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
  }

  platform::HeadlessRunner run;
};

// Alpha rests at 0 through a single-key entry track, and "Fade" ramps it to 1 over one second.
// "ENTRY" is declared as a trigger but no rule listens to it, which the reset test relies on. The
// empty path targets the animator's own object.
AnimatorController fadeController() {
  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Fade"), AnimatorParameter::trigger("ENTRY")};
  c.rules = {{AnimatorCondition::onEntry(), {AnimationTrack{"", AnimatedProperty::canvasGroupAlpha(), {{0, 0}}}}},
             {AnimatorCondition::onTrigger("Fade"),
              {AnimationTrack{"", AnimatedProperty::canvasGroupAlpha(), {{0, 0}, {1, 1}}}}}};
  return c;
}

TEST_F(AnimatorTest, ParametersComeFromTheController) {
  AnimatorController c;
  c.parameters = {AnimatorParameter::boolean("Unsaved"), AnimatorParameter::integer("menu_index", 1),
                  AnimatorParameter::trigger("Show")};
  auto& animator = animate(run.world().createObject("menu"), c);

  EXPECT_TRUE(animator.hasParameter("Unsaved"));
  EXPECT_TRUE(animator.hasParameter("menu_index"));
  EXPECT_TRUE(animator.hasParameter("Show"));
  EXPECT_FALSE(animator.hasParameter("ENTRY"));

  EXPECT_EQ(animator.getInteger("menu_index"), 1);
  animator.setInteger("menu_index", 2);
  EXPECT_EQ(animator.getInteger("menu_index"), 2);
  animator.setBool("Unsaved", true);
  EXPECT_TRUE(animator.getBool("Unsaved"));

  // Unknown names and wrong types are ignored.
  animator.setBool("menu_index", true);
  animator.setTrigger("ENTRY");
  animator.setInteger("Nope", 3);
  EXPECT_EQ(animator.getInteger("menu_index"), 2);
  EXPECT_FALSE(animator.isTriggerSet("ENTRY"));
  EXPECT_FALSE(animator.hasParameter("Nope"));
}

TEST_F(AnimatorTest, TriggerIsConsumedWhenItFires) {
  auto& screen = run.world().createObject("fader");
  auto& group = screen.addComponent<platform::CanvasGroup>();
  auto& animator = animate(screen, fadeController());
  EXPECT_FLOAT_EQ(group.alpha(), 0) << "the entry pose";

  animator.setTrigger("Fade");
  EXPECT_TRUE(animator.isTriggerSet("Fade"));
  // This frame consumes the trigger and starts the fade at time 0, so only the 25 frames after it
  // count: 25 x 0.02 s gives alpha 0.5.
  run.run(1);
  EXPECT_FALSE(animator.isTriggerSet("Fade"));
  run.run(25);  // half a second
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  // 55 frames make 1.1 s, past the last key at 1 s, so the value holds there and the track no
  // longer counts as playing.
  run.run(30);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  EXPECT_EQ(animator.playingCount(), 0u);
}

TEST_F(AnimatorTest, TriggerWithoutARuleStaysSetUntilReset) {
  auto& animator = animate(run.world().createObject("fader"), fadeController());
  animator.setTrigger("ENTRY");
  run.run(3);
  EXPECT_TRUE(animator.isTriggerSet("ENTRY"));
  animator.resetTrigger("ENTRY");
  EXPECT_FALSE(animator.isTriggerSet("ENTRY"));
}

TEST_F(AnimatorTest, TriggerWaitsWhileTheAnimatorIsInactive) {
  auto& screen = run.world().createObject("fader");
  auto& group = screen.addComponent<platform::CanvasGroup>();
  auto& animator = animate(screen, fadeController());
  screen.setActive(false);
  animator.setTrigger("Fade");
  // 60 frames are 1.2 s, long enough for the whole fade had the trigger been taken.
  run.run(60);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  screen.setActive(true);
  run.run(60);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
}

TEST_F(AnimatorTest, IntegerRulesFireOnChangeAndRestOnEnable) {
  AnimatorController c;
  c.parameters = {AnimatorParameter::integer("menu_index", 1)};
  // Page n rests at x = -1080 * n. The slide begins at the current position rather than at the
  // first key's 0, as the move from page 1 to page 2 below shows.
  for (int page = 0; page < 3; ++page)
    c.rules.push_back({AnimatorCondition::whenInt("menu_index", page),
                       {AnimationTrack{"Pages", AnimatedProperty::anchoredX(),
                                       {{0, 0}, {0.2f, -1080.0f * page}}, false, true}}});
  auto& menu = run.world().createObject("menu");
  auto& pages = menu.createChild("Pages").addComponent<platform::RectTransform>();
  auto& animator = animate(menu, c);
  EXPECT_FLOAT_EQ(pages.anchoredPosition().x, -1080) << "page 1 at once when enabled";

  animator.setInteger("menu_index", 2);
  run.run(5);  // starts in the first of these frames, then 4 x 0.02 s of 0.2 s
  // 0.08 s of 0.2 s is 0.4 of the way from -1080 to -2160, which is -1512.
  EXPECT_NEAR(pages.anchoredPosition().x, -1080 - 1080 * 0.4f, 1e-2f) << "slides from where it was";
  // Together with the four frames above this makes ten steps of 0.02 s, exactly the track's 0.2 s.
  run.run(6);
  EXPECT_FLOAT_EQ(pages.anchoredPosition().x, -2160);

  animator.setInteger("menu_index", 2);  // no change, nothing new plays
  run.run(1);
  EXPECT_EQ(animator.playingCount(), 0u);
  animator.setInteger("menu_index", 0);
  run.run(20);
  EXPECT_FLOAT_EQ(pages.anchoredPosition().x, 0);
}

TEST_F(AnimatorTest, LoopingPulseRunsUntilReplaced) {
  AnimatorController c;
  c.parameters = {AnimatorParameter::boolean("Unsaved")};
  c.rules = {{AnimatorCondition::whenBool("Unsaved", true),
              {AnimationTrack{"", AnimatedProperty::scale(), {{0, 1}, {0.5f, 1.2f}, {1, 1}}, true}}},
             {AnimatorCondition::whenBool("Unsaved", false),
              {AnimationTrack{"", AnimatedProperty::scale(), {{0, 1}}}}}};
  auto& button = run.world().createObject("song");
  auto& animator = animate(button, c);
  animator.setBool("Unsaved", true);
  run.run(1);
  // 25 frames reach the middle key at 0.5 s, where the scale peaks at 1.2.
  run.run(25);  // half a period later
  EXPECT_NEAR(button.transform().localScale().x, 1.2f, 1e-4f);
  // 50 frames are one full 1 s period, so the pulse is back at the same phase.
  run.run(50);  // a whole period on, still pulsing
  EXPECT_NEAR(button.transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_EQ(animator.playingCount(), 1u);

  animator.setBool("Unsaved", false);
  // The rule for false animates the same property, so its track takes the loop's place. With a
  // single key at time 0 it also finishes within this frame, leaving nothing playing.
  run.run(1);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 1);
  EXPECT_EQ(animator.playingCount(), 0u);
}

TEST_F(AnimatorTest, CopiesShareTheControllerButNotTheirParameters) {
  auto& original = run.world().createObject("original");
  auto& a = animate(original, fadeController());
  a.setTrigger("Fade");
  // No frame runs after the trigger is set, so it is still pending on the original when the copy
  // is made and when it is checked at the end.
  auto& copy = run.world().instantiate(original);
  auto* b = copy.getComponent<platform::Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->controller(), a.controller());
  b->resetTrigger("Fade");
  EXPECT_TRUE(a.isTriggerSet("Fade"));
}

TEST(AnimationTrackTest, ValueBetweenAndBeyondKeys) {
  AnimationTrack t{"", AnimatedProperty::scale(), {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}}};
  EXPECT_FLOAT_EQ(t.duration(), 0.3f);
  EXPECT_FLOAT_EQ(t.valueAt(-1), 0);
  // 0.1 is halfway from 0 to 1.1, and 0.25 is halfway from 1.1 back to 1. Times outside the keys
  // hold the first or last value.
  EXPECT_FLOAT_EQ(t.valueAt(0.1f), 0.55f);
  EXPECT_FLOAT_EQ(t.valueAt(0.25f), 1.05f);
  EXPECT_FLOAT_EQ(t.valueAt(9), 1);
}

}  // namespace
