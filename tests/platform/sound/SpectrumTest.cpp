/*
 * Plays synthetic sines through a null output and checks the spectrum read back from it, then
 * feeds the analyzer a constant directly. play() attaches the source, loads the clip and advances
 * the output, so a test calls it before spectrum(). The tones sit on exact bin centres, which
 * keeps the expected magnitudes simple: half the amplitude for a sine, the value itself for a
 * constant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/sound/NullAudioOutput.h"
#include "platform/sound/SpectrumAnalyzer.h"

namespace platform {
namespace {

constexpr int kRate = 44100;

// A clip of a sine on the chosen channels of a stereo clip.
AudioClipPtr sineClip(double hz, float amplitude, float seconds, bool left, bool right) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> data(frames * 2);
  for (std::size_t n = 0; n < frames; ++n) {
    const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * n / kRate));
    data[2 * n] = left ? v : 0.0f;
    data[2 * n + 1] = right ? v : 0.0f;
  }
  return std::make_shared<AudioClip>("sine", 2, kRate, std::move(data));
}

// A sine at exactly this frequency completes a whole number of cycles per frame, so its peak falls
// on one bin instead of between two.
double binHz(int bin) { return bin * static_cast<double>(kRate) / SpectrumAnalyzer::kFrameSize; }

// A playing source on a null output, run long enough to fill the history.
class SpectrumTest : public ::testing::Test {
 protected:
  void play(AudioClipPtr clip, float volume = 1.0f) {
    ASSERT_TRUE(output.attach(source));
    source.setClip(std::move(clip));
    source.setVolume(volume);
    source.play();
    // 0.1 s is 4410 sample frames at 44100 Hz.
    output.advance(0.1);
  }
  std::vector<float> spectrum(int channel) {
    // Starts at -1 so that a call which writes nothing fails the tests expecting a maximum of
    // exactly 0.
    std::vector<float> bins(512, -1.0f);
    output.getSpectrumData(bins, channel);
    return bins;
  }

  NullAudioOutput output{kRate};
  AudioSource source;
};

class SpectrumBinTest : public SpectrumTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpectrumBinTest, FullScaleSineReadsAboutHalfInItsBinAndLittleAway) {
  const int bin = GetParam();
  play(sineClip(binHz(bin), 1.0f, 1.0f, true, true));
  const auto bins = spectrum(0);
  EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), bin);
  EXPECT_NEAR(bins[static_cast<std::size_t>(bin)], 0.5f, 0.01f);
  // The Blackman main lobe is three bins wide on either side; beyond it the
  // leakage is tens of decibels down.
  for (int k = 0; k < 512; ++k) {
    if (std::abs(k - bin) >= 3) {
      ASSERT_LT(bins[static_cast<std::size_t>(k)], 0.005f) << "bin " << k;
    }
  }
  // A classic Blackman window leaves a direct neighbour at 0.25 / 0.42 of the peak, about 0.30
  // here.
  EXPECT_LT(bins[static_cast<std::size_t>(bin - 1)], 0.4f);
  EXPECT_LT(bins[static_cast<std::size_t>(bin + 1)], 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Bins, SpectrumBinTest, ::testing::Values(5, 32, 100, 400));

TEST_F(SpectrumTest, MagnitudeFollowsAmplitudeAndVolume) {
  play(sineClip(binHz(64), 0.8f, 1.0f, true, true), 0.5f);
  // 0.8 amplitude times 0.5 volume is 0.4, and a sine reads half of that.
  EXPECT_NEAR(spectrum(0)[64], 0.2f, 0.005f);
}

TEST_F(SpectrumTest, ChannelsAreAnalysedSeparately) {
  play(sineClip(binHz(20), 1.0f, 1.0f, false, true));
  const auto left = spectrum(0);
  const auto right = spectrum(1);
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 0.0f);
  EXPECT_NEAR(right[20], 0.5f, 0.01f);
}

TEST_F(SpectrumTest, UnknownChannelReadsAsSilence) {
  play(sineClip(binHz(20), 1.0f, 1.0f, true, true));
  for (const int channel : {-1, 2}) {
    const auto bins = spectrum(channel);
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f) << channel;
  }
}

TEST_F(SpectrumTest, OnlyTheLastSamplesSentOutCount) {
  // The clip lasts 2205 frames of the 4410 played, so silence fills the second half.
  play(sineClip(binHz(32), 1.0f, 0.05f, true, true));
  ASSERT_FALSE(source.isPlaying());  // the clip ended and silence followed
  const auto bins = spectrum(0);
  EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST(SpectrumAnalyzerTest, ConstantSignalReadsItsValueInBinZero) {
  SpectrumAnalyzer analyzer;
  const std::vector<float> frame(SpectrumAnalyzer::kFrameSize, 0.25f);
  std::vector<float> bins(SpectrumAnalyzer::kBins);
  analyzer.analyze(frame, bins);
  EXPECT_NEAR(bins[0], 0.25f, 1e-5f);
  // A constant peaks at bin 0, so bin 3 is already outside the main lobe.
  EXPECT_LT(bins[3], 1e-5f);
}

}  // namespace
}  // namespace platform
