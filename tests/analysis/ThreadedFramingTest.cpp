/*
 * Checks that sharing the framing among threads changes no result. One noisy stereo clip is
 * analysed on a single thread and then on 2, 3 and 8, and each threaded outcome is compared with
 * the single one. The analyse method copies the results out of the static list, the detector and
 * the fixture's log, so that an outcome survives the runs after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/AnalysisFixture.h"

namespace beatclimb {
namespace {

using testing_analysis::AnalysisFixture;
using testing_analysis::kRate;

// Everything an analysis leaves behind, as raw bytes where bits matter.
struct AnalysisOutcome {
  SpectrumList spectra;
  std::vector<SpectralFluxInfo> beats;
  std::vector<std::string> log;
  int steps = 0;
};

// Unlike ==, this tells -0.0 from 0.0 and accepts a NaN with the same bits.
bool sameBits(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

class ThreadedFramingTest : public AnalysisFixture {
 protected:
  AnalysisOutcome analyse(unsigned threads) {
    // The log would otherwise go on growing from run to run and could not be compared.
    log.clear();
    analysis->framingThreads = threads;
    analysis->StartProcessing();
    AnalysisOutcome out;
    out.steps = runToEnd();
    out.spectra = AudioPreprocessing::scaledFFTSpec;
    out.beats = analysis->detector->Samples();
    out.log = log;
    return out;
  }
};

// A noisy song with drum-like bursts, long enough for many framing steps and
// a last step that is not full (40 s: 1722 frames, 9 full steps and 122 more).
TEST_F(ThreadedFramingTest, OneThreadAndSeveralGiveTheSameSpectraBeatsAndProgressBitForBit) {
  std::uint32_t state = 7;  // a local LCG: the game's global generator stays untouched
  std::vector<float> interleaved(static_cast<std::size_t>(40 * kRate) * 2);
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    // Unsigned arithmetic wraps at 2^32 by definition, so the fixed seed gives the same noise
    // everywhere.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly. Divided by 2^23 they lie in 0 to just under 2, so the
    // noise lies in -1 to just under 1: 12582912 gives 1.5 - 1 = 0.5.
    const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    // Two interleaved samples make one instant, hence i / 2: the first 2000 of every 22050
    // instants are loud, in both channels.
    const bool burst = (i / 2) % 22050 < 2000;
    interleaved[i] = noise * (burst ? 0.9f : 0.1f);
  }
  setClip(2, std::move(interleaved));

  const AnalysisOutcome single = analyse(1);
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(single.spectra.size(), 1722u);
  for (const unsigned threads : {2u, 3u, 8u}) {
    const AnalysisOutcome threaded = analyse(threads);
    ASSERT_EQ(failed, 0);
    EXPECT_EQ(threaded.steps, single.steps) << threads;
    EXPECT_EQ(threaded.log, single.log) << threads;
    ASSERT_EQ(threaded.spectra.size(), single.spectra.size());
    for (std::size_t i = 0; i < single.spectra.size(); ++i) {
      ASSERT_EQ(threaded.spectra[i].size(), 513u);
      ASSERT_TRUE(sameBits(threaded.spectra[i].bytes().data(), single.spectra[i].bytes().data(), 513 * sizeof(float)))
          << "frame " << i << " on " << threads << " threads";
    }
    ASSERT_EQ(threaded.beats.size(), single.beats.size());
    for (std::size_t i = 0; i < single.beats.size(); ++i) {
      const SpectralFluxInfo& a = threaded.beats[i];
      const SpectralFluxInfo& b = single.beats[i];
      // Fields are compared one by one, which keeps any padding bytes of the struct out of the
      // result.
      ASSERT_TRUE(sameBits(&a.time, &b.time, sizeof a.time) && a.spectralFlux == b.spectralFlux &&
                  sameBits(a.threshold.data(), b.threshold.data(), sizeof a.threshold) &&
                  sameBits(a.prunedSpectralFlux.data(), b.prunedSpectralFlux.data(), sizeof a.prunedSpectralFlux) &&
                  a.isPeak == b.isPeak)
          << "beat record " << i << " on " << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace beatclimb
