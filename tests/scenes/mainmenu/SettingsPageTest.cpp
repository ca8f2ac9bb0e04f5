// The settings page through its buttons: each setting kept in the file and
// applied at once.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/AudioCalibration.h"
#include "menu/SettingsFile.h"
#include "platform/render/Renderer.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"
#include "world/MusicClock.h"

namespace mainmenu_test {
namespace {

using beatclimb::Settings;
using beatclimb::SettingsFile;
namespace data = beatclimb::mainmenu;

// Presses the settings page's buttons and checks the outcome in Settings::current(), in the stored
// file and on the objects the setting acts on. SetUp leaves a song previewing and the page open,
// so a test can click at once.
class SettingsPageTest : public MenuFixture {
 protected:
  void SetUp() override {
    addSong("Alpha.wav", 10);
    start();
    untilListed();
    frames(40);  // the preview plays
    click("SettingsButton");
  }
  // MusicClock::audioOffset is static and outlives the fixture; without this reset the 0.01 s set
  // by the offset test would carry over into later tests of the same process.
  void TearDown() override { beatclimb::MusicClock::audioOffset = 0; }
  // Loads the file anew on each call, so a match shows that the click was written out and not just
  // held in Settings::current().
  static Settings stored() { return SettingsFile::load().settings; }
};

TEST_F(SettingsPageTest, TheVolumeScalesTheMenusAndTheRunsMusic) {
  // A click is a step of 0.1, so three of them from full volume give 1.0 - 0.3 = 0.7.
  for (int i = 0; i < 3; ++i) click("VolumeDown");
  EXPECT_FLOAT_EQ(Settings::current().musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(stored().musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(References::inMenuVolume, data::kBaseMenuVolume * 0.7f);
  EXPECT_FLOAT_EQ(References::inGameVolume, data::kBaseGameVolume * 0.7f);
  EXPECT_FLOAT_EQ(References::src->volume(), References::inMenuVolume) << "the preview at once";
  EXPECT_EQ(object("VolumeText").getComponent<platform::Text>()->text(), "70 %");
  // Seven of these clicks bring 0.7 down to 0; the other five press against the lower limit.
  for (int i = 0; i < 12; ++i) click("VolumeDown");
  EXPECT_FLOAT_EQ(Settings::current().musicVolume, 0) << "no lower than silence";
  // One click up gives 0.1, so the surplus clicks were not counted below zero.
  click("VolumeUp");
  EXPECT_FLOAT_EQ(stored().musicVolume, 0.1f);
}

TEST_F(SettingsPageTest, FullScreenFollowsTheWindowBothWays) {
  platform::Window& window = session->host().renderer().window();
  click("FullScreen");
  EXPECT_TRUE(Settings::current().fullScreen);
  EXPECT_TRUE(stored().fullScreen);
  EXPECT_TRUE(window.isFullscreen());
  // F11 outside the page: the setting follows the window.
  window.toggleFullscreen();
  frames(2);
  EXPECT_FALSE(stored().fullScreen);
}

TEST_F(SettingsPageTest, CalmVisualsSlowAndDimTheBackgroundAndStopThePulse) {
  // Both pointers are taken once and read again after each click, so the setting has to change the
  // living components in place.
  auto* stars = object("Stars").getComponent<beatclimb::StarsVisualizer>();
  auto* bars = object("BottomBars").getComponent<beatclimb::VisualizerGroup>();
  EXPECT_TRUE(bars->ColorFade);
  click("CalmVisuals");
  EXPECT_TRUE(stored().calmVisuals);
  EXPECT_FLOAT_EQ(stars->MovementSpeed, data::kStarSpeed * data::kCalmSpeed);
  EXPECT_FLOAT_EQ(stars->torqueSpeed, 0);
  EXPECT_LT(stars->maxSize, data::kStarMaxSize);
  EXPECT_LT(bars->HeightMultiplier, data::kBarsHeightMultiplier);
  EXPECT_FALSE(bars->ColorFade) << "no colour flashes";
  EXPECT_TRUE(object("CalmVeil").activeSelf());
  EXPECT_EQ(menu()->colorPulseAmount, 0);
  // No pulse: the best score keeps the theme's second colour whatever the music does.
  frames(3);
  EXPECT_EQ(menu()->highScoreText->color(), References::visColor_2);
  // Switching back has to restore the full kStarSpeed, not a value worked out from the slowed one.
  click("CalmVisuals");
  EXPECT_FLOAT_EQ(stars->MovementSpeed, data::kStarSpeed);
  EXPECT_TRUE(bars->ColorFade);
  EXPECT_FALSE(platform::GameObject::find("CalmVeil"));
}

TEST_F(SettingsPageTest, TheAudioOffsetMovesTheMusicClock) {
  click("OffsetUp");
  click("OffsetUp");
  // Two clicks of 5 ms make 10 ms; the clock counts in seconds, so it holds 10 / 1000 = 0.01.
  EXPECT_EQ(Settings::current().audioOffsetMs, 10);
  EXPECT_EQ(stored().audioOffsetMs, 10);
  EXPECT_FLOAT_EQ(beatclimb::MusicClock::audioOffset, 0.01f);
  EXPECT_EQ(object("OffsetText").getComponent<platform::Text>()->text(), "10 ms");
}

TEST_F(SettingsPageTest, TheCalibrationPausesThePreviewUntilItIsClosed) {
  // Without a playing preview the pause checked below would prove nothing.
  ASSERT_TRUE(References::src->isPlaying());
  click("Calibrate");
  EXPECT_TRUE(object("CalibrationPanel").activeSelf());
  EXPECT_FALSE(References::src->isPlaying());
  // Thirty frames give the automatic advance time to start the music again, should it not wait for
  // the calibration.
  frames(30);
  EXPECT_TRUE(object("Calibration").getComponent<beatclimb::AudioCalibration>()->running());
  EXPECT_FALSE(References::src->isPlaying()) << "the automatic advance waits too";
  key(platform::Key::Escape);  // closes the front popup: the calibration
  EXPECT_FALSE(object("Calibration").getComponent<beatclimb::AudioCalibration>()->running());
  EXPECT_TRUE(References::src->isPlaying());
  EXPECT_TRUE(object("SettingsPanel").activeSelf()) << "the settings behind it stay open";
}

}  // namespace
}  // namespace mainmenu_test
