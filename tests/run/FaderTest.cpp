/*
 * Checks the screen fade, which fires a trigger on a list of animators at once and, if given a
 * completion, runs it 3 s later from a routine. The fixture fills the list with an animator that
 * has both triggers, an empty slot and an animator that lacks ENTRY, and the tests step the clock
 * in frames of 0.02 s.
 */
#include "run/Fader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Animator.h"
#include "run/support/GameSceneFixture.h"

namespace beatclimb {
namespace {

class FaderTest : public ::testing::Test {
 protected:
  FaderTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    platform::GameObject& o = run.world().createObject("Fader");
    withEntry = &o.addComponent<platform::Animator>(run_test::triggerRecorder());
    auto fadeOnly = std::make_shared<platform::AnimatorController>();
    fadeOnly->parameters = {platform::AnimatorParameter::trigger("Fade")};
    withoutEntry = &o.addComponent<platform::Animator>(fadeOnly);
    fader = &o.addComponent<Fader>();
    // The empty slot sits in the middle, so a loop that stopped there would leave the last
    // animator unfired.
    fader->fader = {withEntry, platform::Handle<platform::Animator>{}, withoutEntry};
  }

  platform::HeadlessRunner run{0.02};
  Fader* fader = nullptr;
  platform::Animator* withEntry = nullptr;
  platform::Animator* withoutEntry = nullptr;
};

TEST_F(FaderTest, FadeFiresEveryAnimatorAndSkipsAnEmptySlot) {
  fader->Fade();
  EXPECT_TRUE(withEntry->isTriggerSet("Fade"));
  EXPECT_TRUE(withoutEntry->isTriggerSet("Fade"));
  EXPECT_EQ(run.routines().running(), 0u) << "no completion, no routine";
}

TEST_F(FaderTest, TwoFadesRunBothCompletionsThreeSecondsAfterEachRequest) {
  std::vector<double> ranAt;
  const auto now = [this] { return run.engine().time().frameTime(); };
  run.run(1);
  const double first = now();
  fader->Fade([&] { ranAt.push_back(now()); });
  run.run(25);  // half a second later
  const double second = now();
  fader->Fade([&] { ranAt.push_back(now()); });

  // Measured from the first request, the checks fall at 2.95 s, 3.05 s and 3.55 s, while the
  // completions are due at 3 s and 3.5 s. A single shared slot for the completion would lose the
  // first one.
  run.runFor(2.45);
  EXPECT_TRUE(ranAt.empty());
  run.runFor(0.1);
  EXPECT_EQ(ranAt.size(), 1u) << "the first, 3 s after its own request";
  run.runFor(0.5);
  ASSERT_EQ(ranAt.size(), 2u);
  EXPECT_NEAR(ranAt[0] - first, Fader::kCompletionDelay, 0.021);
  EXPECT_NEAR(ranAt[1] - second, Fader::kCompletionDelay, 0.021);
}

TEST_F(FaderTest, PlayAllEntryFiresOnlyWhereTheParameterExists) {
  fader->PlayAllEntry();
  EXPECT_TRUE(withEntry->isTriggerSet("ENTRY"));
  EXPECT_FALSE(withoutEntry->hasParameter("ENTRY"));

  // Cleared and then left out of the list, so the second call reaches only the animator without
  // the parameter.
  withEntry->resetTrigger("ENTRY");
  fader->fader = {withoutEntry};
  run_test::LogCapture log;
  fader->PlayAllEntry();
  EXPECT_FALSE(withEntry->isTriggerSet("ENTRY"));
  EXPECT_TRUE(log.lines.empty()) << "an animator without ENTRY is left alone, not warned about";
}

TEST_F(FaderTest, APendingCompletionIsLostWithTheFadersObject) {
  bool ran = false;
  fader->Fade([&] { ran = true; });
  fader->gameObject().destroy();
  // Longer than the 3 s delay, so a routine that outlived its object would have run by now.
  run.runFor(4);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace beatclimb
