// The bars and the stars behind the menu follow what the music player plays:
// a test tone through the real output, its live spectrum and the band object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "MenuFixture.h"
#include "platform/sound/NullAudioOutput.h"
#include "visuals/AudioPeer.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace mainmenu_test {
namespace {

constexpr int kToneBand = 4;  // live bins 30 to 61

// Length of a bar along the way it grows.
float lengthOf(const beatclimb::VisualizerGroup& group, int bar) {
  const platform::GameObject* o = group.visualizers[static_cast<std::size_t>(bar)].get();
  if (!o) return 0;
  const platform::Vector3 s = o->transform().localScale();
  return group.HorizontalMovement ? s.x : s.y;
}

TEST_F(MenuFixture, ATestToneLiftsItsBandsBarsAndStarsAndLeavesTheOthersLow) {
  // A sine on live bin 45 at the headless output's rate: the middle of its band.
  constexpr int kToneRate = platform::NullAudioOutput::kDefaultSampleRate;
  const double hz = 45.0 * kToneRate / 1024;
  std::vector<float> tone(static_cast<std::size_t>(kToneRate) * 4);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kToneRate));
  }
  testing_support::writeWav(music.path() / "Tone.wav", 1, kToneRate, tone);
  start();
  untilListed();
  for (int i = 0; i < 120 && !(References::src->clip() && References::src->isPlaying()); ++i) frames(1);
  ASSERT_TRUE(References::src->isPlaying()) << "the tone previews";
  frames(30);

  const beatclimb::AudioPeer* peer = References::peer.get();
  ASSERT_NE(peer, nullptr);
  const float lifted = peer->bufferBand[kToneBand];
  EXPECT_GT(lifted, 0.5f);
  for (int band = 0; band < beatclimb::AudioPeer::size; ++band) {
    if (band == kToneBand) continue;
    EXPECT_LT(peer->bufferBand[static_cast<std::size_t>(band)], lifted / 20) << band;
  }

  ASSERT_FALSE(References::visualizers.empty()) << "the menu's bars";
  for (const auto& handle : References::visualizers) {
    const beatclimb::VisualizerGroup* group = handle.get();
    if (!group) continue;
    const int toneBar = group->ReverseHorizontal ? 7 - kToneBand : kToneBand;
    float others = 0;
    for (int bar = 0; bar < 8; ++bar)
      if (bar != toneBar) others = std::max(others, lengthOf(*group, bar));
    EXPECT_GT(lengthOf(*group, toneBar), 2 * others) << group->gameObject().name();
  }

  const beatclimb::StarsVisualizer* stars = References::starsVisualiser.get();
  ASSERT_NE(stars, nullptr) << "the menu's stars";
  float toneStars = 1e9f, otherStars = 0;
  for (std::size_t i = 0; i < stars->visualizers.size(); ++i) {
    const platform::GameObject* star = stars->visualizers[i].get();
    if (!star) continue;
    const float size = star->transform().localScale().x;
    if (static_cast<int>(i % 8) == kToneBand) toneStars = std::min(toneStars, size);
    else otherStars = std::max(otherStars, size);
  }
  EXPECT_GT(toneStars, 2 * otherStars) << "the stars of the tone's band grow; the others stay small";
}

}  // namespace
}  // namespace mainmenu_test
