/*
 * Drives the screen fader and music fade controllers through their triggers and checks the values
 * they animate frame by frame. Each fixture builds its object first and adds the animator last; a
 * test then sets a trigger, runs one frame so the animator takes it up, and runs past the track's
 * length. The fader tests read the canvas group's alpha and count the clicks that get through to a
 * button beneath. The music tests read a plain float through the property handed to the
 * controller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ControllerFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "scenes/common/AnimatorControllers.h"

namespace {

namespace anim = beatclimb::animation;

// A play button under a full-screen fader, as on every screen of the game.
class ScreenFaderTest : public scenes_test::ControllerFixture {
 protected:
  // The button is made before the fader, so the fader lies over it. The image stays opaque black
  // throughout; what shows is set by the group's alpha, 0 for clear and 1 for black.
  ScreenFaderTest() {
    makeButton(*canvas, "Play", {0, 0}, {300, 120}, &clicks);
    platform::GameObject& screen = makeRect(*canvas, "Fader", {0, 0}, {1080, 1920});
    auto& image = screen.addComponent<platform::UiImage>();
    image.setColor({0, 0, 0, 1});
    group = &screen.addComponent<platform::CanvasGroup>();
    fader = &animate(screen, beatclimb::screenFaderController());
  }

  int clicks = 0;
  platform::CanvasGroup* group = nullptr;
  platform::Animator* fader = nullptr;
};

TEST_F(ScreenFaderTest, RestsClearAndLetsClicksThrough) {
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenFaderTest, FadeGoesToBlackAndSwallowsClicksFromItsStart) {
  fader->setTrigger("Fade");
  run.run(1);
  EXPECT_FALSE(fader->isTriggerSet("Fade"));
  click(centre());
  EXPECT_EQ(clicks, 0) << "a second click on play while the screen fades";

  // Three frames come off the half for those already spent since the trigger; the tolerance of
  // 0.05 takes up the rest.
  run.runFor(anim::kScreenFadeSeconds / 2 - 3 * kFrame);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  runPast(anim::kScreenFadeSeconds / 2);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(fader->playingCount(), 0u);
}

TEST_F(ScreenFaderTest, FadeFiresOncePerTrigger) {
  fader->setTrigger("Fade");
  runPast(anim::kScreenFadeSeconds);
  // A value no track ends on: a fade still playing or fired again within the next second would
  // overwrite it.
  group->setAlpha(0.25f);
  run.runFor(1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

TEST_F(ScreenFaderTest, FadeGoesOnFromWhereTheScreenStands) {
  group->setAlpha(0.6f);
  fader->setTrigger("Fade");
  run.run(1);
  EXPECT_NEAR(group->alpha(), 0.6f, 1e-4f) << "no jump back to clear";
  runPast(anim::kScreenFadeSeconds);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(ScreenFaderTest, EntryComesBackFromBlackThenLetsClicksThrough) {
  fader->setTrigger("ENTRY");
  run.run(1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  click(centre());
  EXPECT_EQ(clicks, 0);

  runPast(anim::kScreenEntrySeconds);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenFaderTest, FadeInTheSameFrameAsEntryWins) {
  fader->setTrigger("ENTRY");
  fader->setTrigger("Fade");
  // Long enough for both tracks even one after the other, so a late entry would show as a cleared
  // screen.
  runPast(anim::kScreenEntrySeconds + anim::kScreenFadeSeconds);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
}

// The music object's fade; the volume lives in a shared float here, as it
// lives in the shared audio source in the game.
class MusicFadeOutTest : public scenes_test::ControllerFixture {
 protected:
  // Both lambdas hold the shared pointer itself, so the 0.7 written after them is what they read,
  // and it is in place before the animator is enabled.
  MusicFadeOutTest() {
    platform::AnimatedProperty property{
        "Music.volume", [v = volume](platform::GameObject&) -> std::optional<float> { return *v; },
        [v = volume](platform::GameObject&, float value) { *v = value; }};
    *volume = 0.7f;
    music = &run.world().createObject("MusicPlayer");
    animator = &animate(*music, beatclimb::musicFadeOutController(property));
  }

  std::shared_ptr<float> volume = std::make_shared<float>();
  platform::GameObject* music = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(MusicFadeOutTest, FadeSilencesTheMusicFromItsVolume) {
  EXPECT_FLOAT_EQ(*volume, 0.7f) << "no resting pose";
  EXPECT_TRUE(animator->hasParameter("Fade"));
  EXPECT_FALSE(animator->hasParameter("ENTRY"));

  animator->setTrigger("Fade");
  run.run(1);
  EXPECT_NEAR(*volume, 0.7f, 1e-4f);
  run.runFor(anim::kMusicFadeSeconds / 2);
  EXPECT_NEAR(*volume, 0.35f, 0.02f);
  runPast(anim::kMusicFadeSeconds / 2);
  EXPECT_FLOAT_EQ(*volume, 0);
}

TEST_F(MusicFadeOutTest, ReenablingLeavesTheVolumeAlone) {
  *volume = 0.4f;
  // Switching the object off and on enables the animator again, the moment a resting pose would be
  // written over the 0.4.
  music->setActive(false);
  music->setActive(true);
  run.run(2);
  EXPECT_FLOAT_EQ(*volume, 0.4f);
}

}  // namespace
