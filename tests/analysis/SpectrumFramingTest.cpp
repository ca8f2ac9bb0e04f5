/*
 * Feeds synthetic clips with a known spectrum through the whole analysis and checks the frames
 * that come out. Each test sets a clip, starts the analysis and runs it to the end, and only then
 * reads the static list AudioPreprocessing::scaledFFTSpec; the last one also reads the detector's
 * flux for the same frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "analysis/AnalysisFixture.h"

namespace beatclimb {
namespace {

using testing_analysis::AnalysisFixture;
using testing_analysis::binSine;
using testing_analysis::synth;

// The test reads bin - 1 and bin + 1 as well, so bin has to lie between 1 and 511.
struct SineCase {
  int bin;
  float amplitude;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const SineCase& c, std::ostream* os) {
  *os << "a sine of amplitude " << c.amplitude << " centred on bin " << c.bin;
}

class SineSpectrum : public AnalysisFixture, public ::testing::WithParamInterface<SineCase> {};

TEST_P(SineSpectrum, BinCentredSineReadsItsRmsAmplitudeWithHalfInTheNeighbours) {
  const auto [bin, amplitude] = GetParam();
  setClip(1, synth(1, 4096, [&](int, int n) { return binSine(bin, amplitude, n); }));
  analysis->StartProcessing();
  runToEnd();
  ASSERT_EQ(finished, 1);
  const SpectrumList& frames = AudioPreprocessing::scaledFFTSpec;
  // 4096 samples in steps of 1024 give four whole frames.
  ASSERT_EQ(frames.size(), 4u);
  // Amplitude 1 gives about 0.7071 in the centre bin and 0.3536 in each neighbour; the tolerances
  // below scale with the amplitude.
  const float rms = amplitude / std::sqrt(2.0f);
  for (const SpectrumFrame frame : frames) {
    ASSERT_EQ(frame.size(), 513u);
    EXPECT_NEAR(frame[static_cast<std::size_t>(bin)], rms, 1e-4f * amplitude);
    EXPECT_NEAR(frame[static_cast<std::size_t>(bin - 1)], rms / 2, 1e-4f * amplitude);
    EXPECT_NEAR(frame[static_cast<std::size_t>(bin + 1)], rms / 2, 1e-4f * amplitude);
    for (int k = 0; k < 513; ++k) {
      if (std::abs(k - bin) > 1) {
        EXPECT_LT(frame[static_cast<std::size_t>(k)], 1e-5f) << "bin " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CentredSines, SineSpectrum,
                         ::testing::Values(SineCase{10, 1.0f}, SineCase{100, 0.5f}, SineCase{300, 0.25f}),
                         [](const ::testing::TestParamInfo<SineCase>& info) {
                           // Test names must be unique within a suite, so two cases may not share
                           // a bin.
                           return "Bin" + std::to_string(info.param.bin);
                         });

TEST_F(AnalysisFixture, ConstantSignalReadsItsValueInBinZero) {
  constexpr float kValue = 0.375f;
  setClip(2, synth(2, 2048, [](int, int) { return kValue; }));
  analysis->StartProcessing();
  runToEnd();
  ASSERT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 2u);
  for (const SpectrumFrame frame : AudioPreprocessing::scaledFFTSpec) {
    // A constant reads as its own value, not divided by the square root of 2 as a sine is.
    EXPECT_NEAR(frame[0], kValue, 1e-6f);
    EXPECT_LT(frame[5], 1e-6f);
    EXPECT_LT(frame[512], 1e-6f);
  }
}

TEST_F(AnalysisFixture, FramesDoNotOverlapAndEachIsWindowedOnItsOwn) {
  // Frame 0 silent, frame 1 a sine: with a hop of 1024 nothing of the sine
  // leaks back into frame 0.
  setClip(1, synth(1, 2048, [](int, int n) { return n < 1024 ? 0.0f : binSine(20, 1.0f, n); }));
  analysis->StartProcessing();
  runToEnd();
  const SpectrumList& frames = AudioPreprocessing::scaledFFTSpec;
  ASSERT_EQ(frames.size(), 2u);
  for (float v : frames[0].toVector()) EXPECT_EQ(v, 0.0f);
  EXPECT_NEAR(frames[1][20], 0.70710678f, 1e-4f);
  // The detector saw the same frames: the rise over bins 20-83 is midrange flux.
  float midrange = 0;
  // Frame 0 is silent, so each bin's rise is its whole value. The comparison is exact, and the
  // order of a float sum can change its last bits.
  for (std::size_t k = 20; k <= 83; ++k) midrange += frames[1][k];
  EXPECT_EQ(analysis->detector->Samples()[1].spectralFlux[3], midrange);
}

}  // namespace
}  // namespace beatclimb
