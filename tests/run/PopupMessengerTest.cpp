/*
 * Checks how a PopupMessenger takes the global References::messenger slot, finds the text, image
 * and animator of its panel, and puts a message on screen. The tests build a panel and a messenger
 * in a headless world, step frames so that starts run, and read the components back. The last one
 * lets a loading screen report through the messenger while its scene is starting.
 */
#include "run/PopupMessenger.h"

#include <gtest/gtest.h>

#include "pipeline/LoadingScreen.h"
#include "pipeline/References.h"
#include "run/Fader.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "run/support/GameSceneFixture.h"

namespace beatclimb {
namespace {

class PopupMessengerTest : public ::testing::Test {
 protected:
  PopupMessengerTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
  }

  // The panel is assigned only after addComponent returns, so the messenger cannot have looked up
  // its parts when it became active. The Text sits two levels down, under Frame, so a search of
  // the panel's direct children alone would miss it.
  PopupMessenger& makeMessenger(const std::string& name) {
    platform::GameObject& panel = run.world().createObject(name + "Panel");
    panel.addComponent<platform::UiImage>();
    panel.addComponent<platform::Animator>(run_test::triggerRecorder());
    panel.createChild("Frame").createChild("Label").addComponent<platform::Text>();
    auto& messenger = run.world().createObject(name).addComponent<PopupMessenger>();
    messenger.popupMessageObject = &panel;
    return messenger;
  }

  // Declared before the runner and so destroyed after it: the scene's objects are gone by the time
  // the globals are put back.
  run_test::ScopedRunGlobals globals;
  platform::HeadlessRunner run{0.02};
};

TEST_F(PopupMessengerTest, FindsItsPartsAndBecomesTheMessengerWhenFirstActive) {
  PopupMessenger& first = makeMessenger("First");
  EXPECT_EQ(References::messenger.get(), &first) << "at once, before any start";
  run.run(1);
  ASSERT_NE(first.text.get(), nullptr) << "the text is found below the panel, set after the component";
  ASSERT_NE(first.img.get(), nullptr);
  ASSERT_NE(first.animator.get(), nullptr);

  // Switched off before the component is added, so that adding it does not already activate the
  // messenger.
  platform::GameObject& sleeping = run.world().createObject("Inactive");
  sleeping.setActive(false);
  PopupMessenger& second = sleeping.addComponent<PopupMessenger>();
  EXPECT_EQ(References::messenger.get(), &first) << "an inactive messenger is not active yet";
  sleeping.setActive(true);
  EXPECT_EQ(References::messenger.get(), &second) << "the latest activated messenger wins";
  // The first messenger is still alive here, yet it does not get the slot back.
  second.gameObject().destroy();
  run.run(1);
  EXPECT_EQ(References::messenger.get(), nullptr) << "a destroyed messenger reads as absent";
}

TEST_F(PopupMessengerTest, AMessageReplacesTextAndColourAndFiresShow) {
  PopupMessenger& messenger = makeMessenger("Messenger");
  run.run(1);
  messenger.ShowMessage("Got +5 gems!", {0, 1, 0, 1});
  // Clears the trigger left by the first message, so the last check can pass only if the second
  // message fires it again.
  messenger.animator->resetTrigger("Show");
  messenger.ShowMessage("Ad failed.", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(messenger.text->text(), "Ad failed.");
  const platform::Color c = messenger.img->color();
  EXPECT_EQ(c.r, 0.5f);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.b, 0.5f);
  EXPECT_TRUE(messenger.animator->isTriggerSet("Show"));
}

// A behaviour that reports from its start does not depend on the order the
// scene created it and the messenger in.
TEST_F(PopupMessengerTest, ALoadingScreenCreatedBeforeTheMessengerCanReportFromItsStart) {
  // ScopedRunGlobals does not cover the song list and index, hence the copies kept here.
  const std::vector<std::string> songs = References::songs;
  const int songIndex = References::songIndex;
  References::songs.clear();
  References::songIndex = -1;  // no song chosen
  // A handle rather than a pointer: it reads as null once the text is destroyed, so the test can
  // tell a scene that has gone from a wrong message.
  platform::Handle<platform::Text> shown;
  run.registerScene(1, [&](platform::Scene& s) {
    auto& loading = s.createObject("Loading").addComponent<LoadingScreen>();
    loading.fader = &s.createObject("Fader").addComponent<Fader>();
    platform::GameObject& panel = s.createObject("Popup");
    panel.addComponent<platform::UiImage>();
    panel.addComponent<platform::Animator>(run_test::triggerRecorder());
    shown = &panel.createChild("Message").addComponent<platform::Text>();
    s.createObject("Messenger").addComponent<PopupMessenger>().popupMessageObject = &panel;
  });
  run.loadScene(1);
  run.run(1);
  ASSERT_NE(shown.get(), nullptr) << "the fader keeps the scene for 3 s";
  EXPECT_EQ(shown->text(), "Cannot play the song: no song was chosen");
  References::songs = songs;
  References::songIndex = songIndex;
}

}  // namespace
}  // namespace beatclimb
