#include "menu/AudioCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "menu/SettingsFile.h"
#include "menu/SettingsMenu.h"
#include "pipeline/References.h"
#include "platform/core/ConfigPath.h"
#include "platform/host/SoundSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/sound/NullAudioOutput.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

using C = AudioCalibration;

std::vector<float> tapsAfterClicks(float late, int count, int first = 0) {
  std::vector<float> taps;
  for (int i = first; i < first + count; ++i) taps.push_back(C::clickTime(i) + late);
  return taps;
}

TEST(AudioCalibration, TheMedianDelayOfTheTapsIsTheOffset) {
  EXPECT_EQ(C::medianOffsetMs(tapsAfterClicks(0.080f, 10)), 80);
  EXPECT_EQ(C::medianOffsetMs(tapsAfterClicks(-0.020f, 8, 4)), -20) << "taps a little early";

  // A missed click, a doubled tap and a stray one move the median not at all.
  std::vector<float> taps = tapsAfterClicks(0.060f, 9);
  taps.push_back(C::clickTime(3) + 0.2f);   // a second tap on one click
  taps.push_back(C::clickTime(5) - 0.24f);  // far from any click
  taps.push_back(0.1f);                     // during the lead-in, before the first click
  taps.push_back(C::clickTime(C::kClicks - 1) + 5);  // long after the last
  EXPECT_EQ(C::medianOffsetMs(taps), 60);
}

TEST(AudioCalibration, TooFewTapsGiveNoOffset) {
  EXPECT_FALSE(C::medianOffsetMs({}));
  EXPECT_FALSE(C::medianOffsetMs(tapsAfterClicks(0.05f, C::kMinTaps - 1)));
  EXPECT_TRUE(C::medianOffsetMs(tapsAfterClicks(0.05f, C::kMinTaps)));
}

TEST(AudioCalibration, TheClickTrackClicksWhereItSays) {
  const platform::AudioClipPtr track = C::clickTrack();
  ASSERT_TRUE(track);
  EXPECT_NEAR(track->length(), C::clickTime(C::kClicks - 1) + C::kBeatInterval, 0.001f);
  const auto samples = track->data();
  auto loudness = [&](float from, float seconds) {
    float peak = 0;
    const auto a = static_cast<std::size_t>(from * C::kRate);
    for (std::size_t n = a; n < a + static_cast<std::size_t>(seconds * C::kRate); ++n)
      peak = std::max(peak, std::fabs(samples[n]));
    return peak;
  };
  EXPECT_EQ(loudness(0, C::kLeadIn - 0.01f), 0) << "silence before the first click";
  for (int i = 0; i < C::kClicks; ++i) {
    EXPECT_GT(loudness(C::clickTime(i), 0.005f), 0.3f) << i;
    EXPECT_LT(loudness(C::clickTime(i) + 0.1f, 0.3f), 0.01f) << "and quiet between " << i;
  }
}

// The screen itself, headless with the null sound output (which plays the
// clicks on the game's clock): a player who taps 75 ms after each click.
TEST(AudioCalibration, APlayerTappingLateGetsThatDelayKept) {
  platform::HeadlessRunner run(1.0 / 60);
  auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  run.engine().addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
  run.registerScene(0, [](platform::Scene&) {});
  run.loadScene(0);
  testing_support::TempDir config;
  platform::ConfigPath::setConfigPath(config.str());
  const Settings saved = Settings::current();

  auto& musicObject = run.world().createObject("Music");
  auto& music = musicObject.addComponent<platform::AudioSourceComponent>();
  music.setClip(std::make_shared<platform::AudioClip>("music", 1, 44100, std::vector<float>(44100 * 20, 0.1f)));
  music.play();
  platform::AudioSource* const previousSource = References::src;
  References::src = &music;

  auto& o = run.world().createObject("Calibration");
  auto& settings = o.addComponent<SettingsMenu>();
  float appliedOffset = -1;
  settings.apply = [&](const Settings& s) { appliedOffset = s.audioOffsetSeconds(); };
  auto& calibration = o.addComponent<AudioCalibration>();
  calibration.clicks = &o.addComponent<platform::AudioSourceComponent>();
  calibration.settings = settings;
  calibration.panel = o.createChild("Panel");
  calibration.statusText = o.createChild("Status").addComponent<platform::Text>();
  run.run(1);

  calibration.Begin();
  EXPECT_FALSE(music.isPlaying()) << "the preview waits";
  int next = 0;
  for (int frame = 0; frame < 60 * 12 && calibration.running(); ++frame) {
    if (next < C::kClicks && calibration.clicks->time() >= C::clickTime(next) + 0.075f) {
      input.injectKey(platform::Key::Space, true);
      ++next;
    } else {
      input.injectKey(platform::Key::Space, false);
    }
    run.run(1);
  }
  EXPECT_FALSE(calibration.running());
  EXPECT_TRUE(music.isPlaying()) << "and plays on afterwards";
  // A key pressed now is read in the next frame, when the sound has moved a
  // frame (17 ms) on; and it was pressed up to a frame after its moment (8 on
  // average). The game reads the player's input the same way, so the offset
  // kept is the one a run needs: 75 + 17 + 8.
  EXPECT_NEAR(Settings::current().audioOffsetMs, 75 + 17 + 8, 10);
  EXPECT_NEAR(appliedOffset * 1000, Settings::current().audioOffsetMs, 0.5f);
  EXPECT_NE(calibration.statusText->text().find("ms late"), std::string::npos);
  const SettingsFile::Loaded stored = SettingsFile::load();
  EXPECT_EQ(stored.settings.audioOffsetMs, Settings::current().audioOffsetMs) << "kept in the file";

  References::src = previousSource;
  Settings::current() = saved;
  platform::ConfigPath::resetToDefault();
}

}  // namespace
}  // namespace beatclimb
