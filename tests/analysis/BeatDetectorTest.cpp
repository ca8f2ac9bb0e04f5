/*
 * Feeds hand-made spectra to BeatDetector one frame at a time and checks what it stores for each
 * frame in six frequency bands. Flux is the summed rise of a band's bins since the previous frame;
 * the threshold is three times the mean flux over a window of 29 frames; the pruned flux is what
 * stands above the threshold, and a peak is a pruned value greater than both neighbours. As the
 * window reaches past the frame, thresholds and peaks are filled in after later frames have
 * arrived, so tests feed a whole song before they look.
 */
#include "analysis/BeatDetector.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/SpectrumFrame.h"

namespace beatclimb {
namespace {

using Spectrum = std::vector<float>;

Spectrum silence() { return Spectrum(kSpectrumBins, 0.0f); }

Spectrum withBin(int bin, float value) {
  Spectrum s = silence();
  s[static_cast<std::size_t>(bin)] = value;
  return s;
}

// Feeds frames; frame i gets time i / 10 s.
class DetectorFixture : public ::testing::Test {
 protected:
  // The frame number runs on across calls, so several feeds make one continuous song. A test that
  // refreshes the detector has to set fed back to 0 itself.
  void feed(const std::vector<Spectrum>& frames) {
    for (const Spectrum& s : frames) {
      detector.analyzeSpectrum(s, static_cast<float>(fed) / 10.0f);
      ++fed;
    }
  }
  void feedSilence(int count) { feed(std::vector<Spectrum>(static_cast<std::size_t>(count), silence())); }
  // Quiet positive noise with a loud frame now and then: every band has some
  // flux in every frame, and the loud frames stand above the threshold.
  void feedNoise(int count, unsigned seed = 7) {
    // The fixed seed repeats the same noise in each run, so a failure can be reproduced.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::vector<Spectrum> frames;
    for (int i = 0; i < count; ++i) {
      // About one frame in ten is made 20 times louder.
      const float gain = value(rng) < 0.1f ? 20.0f : 1.0f;
      Spectrum s(kSpectrumBins);
      for (float& v : s) v = gain * value(rng);
      frames.push_back(s);
    }
    feed(frames);
  }
  // A negative index becomes a huge one in the cast, so at() throws for it as for one past the
  // end.
  const SpectralFluxInfo& at(int i) const { return detector.Samples().at(static_cast<std::size_t>(i)); }

  // Peaks as pairs of frame and band, so that one comparison also shows peaks where none belong.
  std::set<std::pair<int, int>> peaks() const {
    std::set<std::pair<int, int>> found;
    for (int i = 0; i < static_cast<int>(detector.Samples().size()); ++i) {
      for (int k = 0; k < 6; ++k) {
        if (at(i).isPeak[static_cast<std::size_t>(k)]) found.insert({i, k});
      }
    }
    return found;
  }

  BeatDetector detector;
  int fed = 0;
};

TEST_F(DetectorFixture, SilentSongHasNoFluxThresholdsOrPeaks) {
  feedSilence(120);
  ASSERT_EQ(detector.Samples().size(), 120u);
  for (int i = 0; i < 120; ++i) {
    EXPECT_FLOAT_EQ(at(i).time, static_cast<float>(i) / 10.0f);
    for (int k = 0; k < 6; ++k) {
      const auto b = static_cast<std::size_t>(k);
      EXPECT_EQ(at(i).spectralFlux[b], 0.0f);
      EXPECT_EQ(at(i).threshold[b], 0.0f);
      // With flux and threshold both 0 nothing stands out, and since a peak must be strictly
      // greater than its neighbours, equal zeros are none.
      EXPECT_EQ(at(i).prunedSpectralFlux[b], 0.0f);
      EXPECT_FALSE(at(i).isPeak[b]);
    }
    EXPECT_FALSE(at(i).isLevitationTime);
  }
}

TEST_F(DetectorFixture, SingleBurstIsAPeakInItsBandOnly) {
  constexpr int kMidrange = 3;
  feedSilence(100);
  feed({withBin(50, 1.0f)});  // frame 100, inside midrange (bins 20-83)
  feedSilence(99);

  EXPECT_FLOAT_EQ(at(100).spectralFlux[kMidrange], 1.0f);
  EXPECT_EQ(at(101).spectralFlux[kMidrange], 0.0f) << "the fall is rectified away";
  // One flux of 1 in a window of 29 frames has the mean 1/29; three times that is about 0.103,
  // which leaves a pruned flux of about 0.897.
  const float threshold = 3.0f * (1.0f / 29.0f);
  EXPECT_FLOAT_EQ(at(100).threshold[kMidrange], threshold);
  EXPECT_FLOAT_EQ(at(100).prunedSpectralFlux[kMidrange], 1.0f - threshold);
  EXPECT_EQ(peaks(), (std::set<std::pair<int, int>>{{100, kMidrange}}));

  // The window of frame p is p - 15 .. p + 13: the burst lifts the thresholds
  // of frames 87 to 115 and no others.
  EXPECT_EQ(at(86).threshold[kMidrange], 0.0f);
  // Frame 87 has the window 72 to 100 and frame 115 the window 100 to 128, so the burst is the
  // last entry of one and the first of the other.
  EXPECT_FLOAT_EQ(at(87).threshold[kMidrange], threshold);
  EXPECT_FLOAT_EQ(at(115).threshold[kMidrange], threshold);
  EXPECT_EQ(at(116).threshold[kMidrange], 0.0f);
}

TEST_F(DetectorFixture, EqualNeighboursAreNotPeaks) {
  constexpr int kBass = 1;
  feedSilence(100);
  // The bin rises from 0 to 1 and then from 1 to 2. Both windows hold both rises, so both
  // thresholds are 6/29 and the pruned values are exactly equal.
  feed({withBin(5, 1.0f), withBin(5, 2.0f)});  // a flux of 1 at frames 100 and 101
  feedSilence(98);
  ASSERT_FLOAT_EQ(at(100).spectralFlux[kBass], 1.0f);
  ASSERT_FLOAT_EQ(at(101).spectralFlux[kBass], 1.0f);
  ASSERT_GT(at(100).prunedSpectralFlux[kBass], 0.0f);
  EXPECT_EQ(at(100).prunedSpectralFlux[kBass], at(101).prunedSpectralFlux[kBass]);
  EXPECT_TRUE(peaks().empty());
}

// A frame is processed once 14 more have followed it, and frame 15 is the first: 30 frames give
// just frame 15, 31 give 15 and 16, and 29 give none.
struct CoverageCase {
  int frames;
  int firstWithThreshold;  // -1: none
  int lastWithThreshold;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const CoverageCase& c, std::ostream* os) {
  *os << c.frames << " frames, ";
  if (c.firstWithThreshold < 0) *os << "none processed";
  else *os << "frames " << c.firstWithThreshold << " to " << c.lastWithThreshold << " processed";
}

class DetectorCoverage : public DetectorFixture, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(DetectorCoverage, OnlyFramesFifteenToCountMinusFifteenAreProcessed) {
  const CoverageCase c = GetParam();
  // Noise gives each band some flux in each frame, so a threshold of 0 can be taken to mean that
  // the frame was not processed.
  feedNoise(c.frames);
  for (int i = 0; i < c.frames; ++i) {
    const bool processed = c.firstWithThreshold >= 0 && i >= c.firstWithThreshold && i <= c.lastWithThreshold;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(at(i).threshold[static_cast<std::size_t>(k)] > 0.0f, processed) << "frame " << i << " band " << k;
    }
  }
  for (const auto& [frame, band] : peaks()) {
    EXPECT_GE(frame, 15) << band;
    // Peaks end one frame before the thresholds do, because a peak is compared with the frame
    // after it, which must have been processed as well. With 30 frames there is no such pair, so
    // no peak is possible.
    EXPECT_LE(frame, c.frames - 16) << band;
  }
  if (c.frames <= 30) {
    EXPECT_TRUE(peaks().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, DetectorCoverage,
                         ::testing::Values(CoverageCase{10, -1, -1}, CoverageCase{29, -1, -1}, CoverageCase{30, 15, 15},
                                           CoverageCase{31, 15, 16}, CoverageCase{200, 15, 185}),
                         [](const ::testing::TestParamInfo<CoverageCase>& info) {
                           return std::to_string(info.param.frames) + "Frames";
                         });

TEST_F(DetectorFixture, ThresholdsPrunedValuesAndPeaksFollowTheWindowRule) {
  constexpr int kFrames = 300;
  feedNoise(kFrames, 11);
  int peakCount = 0;
  for (int p = 15; p <= kFrames - 15; ++p) {
    for (int k = 0; k < 6; ++k) {
      const auto b = static_cast<std::size_t>(k);
      float sum = 0;
      // The window is not centred: 15 frames before p, p itself and 13 after it make 29.
      for (int i = p - 15; i <= p + 13; ++i) sum += at(i).spectralFlux[b];
      const float threshold = sum / 29.0f * 3.0f;
      // Compared exactly, so the flux is added from the oldest frame to the newest, and divided
      // before it is multiplied; another order could differ in the last bit.
      ASSERT_EQ(at(p).threshold[b], threshold) << p << " " << k;
      ASSERT_EQ(at(p).prunedSpectralFlux[b], std::max(0.0f, at(p).spectralFlux[b] - threshold));
    }
  }
  for (int n = 0; n < kFrames; ++n) {
    for (int k = 0; k < 6; ++k) {
      const auto b = static_cast<std::size_t>(k);
      // The range is tested first so that the neighbours of frames 0 and 299, which do not exist,
      // are not asked for.
      const bool expected = n >= 15 && n <= kFrames - 16 && at(n).prunedSpectralFlux[b] > at(n - 1).prunedSpectralFlux[b] &&
                            at(n).prunedSpectralFlux[b] > at(n + 1).prunedSpectralFlux[b];
      ASSERT_EQ(at(n).isPeak[b], expected) << n << " " << k;
      peakCount += expected;
    }
  }
  // Without a peak in the noise the comparison above would hold even for a detector that finds
  // none.
  EXPECT_GT(peakCount, 0) << "the noise should hold some onsets";
}

// The set holds the bands expected to contain the bin; an empty set means the bin counts nowhere.
struct SharedBinCase {
  int bin;
  std::set<int> bands;
};

void PrintTo(const SharedBinCase& c, std::ostream* os) {
  *os << "bin " << c.bin << " in bands {";
  for (int band : c.bands) *os << (band == *c.bands.begin() ? "" : ", ") << band;
  *os << "}";
}

class DetectorBins : public DetectorFixture, public ::testing::WithParamInterface<SharedBinCase> {};

TEST_P(DetectorBins, RiseInABinRaisesTheFluxOfEveryBandThatHoldsIt) {
  // There is no earlier frame, so the whole 0.5 counts as a rise.
  feed({withBin(GetParam().bin, 0.5f)});
  for (int k = 0; k < 6; ++k) {
    const float expected = GetParam().bands.contains(k) ? 0.5f : 0.0f;
    EXPECT_EQ(at(0).spectralFlux[static_cast<std::size_t>(k)], expected) << "band " << k;
  }
}

// The cases sit at the band edges. Bins 2, 3, 9 and 169 belong to two bands at once, while 255 and
// 512 lie above the last band, which ends at 254.
INSTANTIATE_TEST_SUITE_P(Bins, DetectorBins,
                         ::testing::Values(SharedBinCase{0, {0}}, SharedBinCase{2, {0, 1}}, SharedBinCase{3, {0, 1}},
                                           SharedBinCase{4, {1}}, SharedBinCase{9, {1, 2}}, SharedBinCase{19, {2}},
                                           SharedBinCase{20, {3}}, SharedBinCase{83, {3}}, SharedBinCase{84, {4}},
                                           SharedBinCase{169, {4, 5}}, SharedBinCase{254, {5}}, SharedBinCase{255, {}},
                                           SharedBinCase{512, {}}),
                         [](const ::testing::TestParamInfo<SharedBinCase>& info) {
                           return "Bin" + std::to_string(info.param.bin);
                         });

TEST_F(DetectorFixture, BandRangesHoldTheCurrentAndPreviousFrame) {
  const std::vector<std::size_t> sizes{4, 8, 11, 64, 86, 86};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(detector.GetRangeByIndex(k, false).size(), sizes[static_cast<std::size_t>(k)]);
    EXPECT_EQ(detector.GetRangeByIndex(k, true).size(), sizes[static_cast<std::size_t>(k)]);
  }
  // An index outside 0 to 5 gives an empty range instead of reading past the bands.
  EXPECT_TRUE(detector.GetRangeByIndex(6, false).empty());
  EXPECT_TRUE(detector.GetRangeByIndex(-1, true).empty());

  // Bin 169 is the last of band 4 and the first of band 5, so its value must turn up in both: 3
  // from the current frame and 1 from the previous one.
  feed({withBin(169, 1.0f), withBin(169, 3.0f)});
  EXPECT_EQ(detector.GetRangeByIndex(4, false).back(), 3.0f);
  EXPECT_EQ(detector.GetRangeByIndex(4, true).back(), 1.0f);
  EXPECT_EQ(detector.GetRangeByIndex(5, false).front(), 3.0f);
  EXPECT_EQ(detector.GetRangeByIndex(5, true).front(), 1.0f);
}

TEST(BeatDetectorTest, RectifiedFluxSumsOnlyTheRises) {
  const std::vector<float> cur{1, 2, 3, 0};
  const std::vector<float> prev{0, 3, 1, 5};
  // The rises are 1 - 0 and 3 - 1, together 3; the falls from 3 to 2 and from 5 to 0 count as 0
  // and do not cancel them.
  EXPECT_EQ(BeatDetector::calculateRectifiedSpectralFlux(cur, prev), 3.0f);
}

TEST_F(DetectorFixture, FirstFrameFluxIsTheBandSumAndRefreshStartsOver) {
  Spectrum s = silence();
  s[0] = 1;
  s[1] = 2;
  s[3] = 4;
  feed({s});
  // Band 0 holds bins 0 to 3, so 1 + 2 + 4 = 7. Band 1 starts at bin 2 and gets just the 4 of bin
  // 3.
  EXPECT_EQ(at(0).spectralFlux[0], 7.0f);
  EXPECT_EQ(at(0).spectralFlux[1], 4.0f);

  feedNoise(40);
  detector.refresh();
  EXPECT_TRUE(detector.Samples().empty());
  fed = 0;
  feed({s});
  EXPECT_EQ(at(0).spectralFlux[0], 7.0f) << "the previous bands were cleared";
  // Together with the frame above this makes 30 since the refresh, just enough for frame 15. A
  // position kept from the 41 frames before the refresh would put the threshold elsewhere.
  feedNoise(29);
  EXPECT_GT(at(15).threshold[0], 0.0f) << "processing starts again at frame 15";
  EXPECT_EQ(at(16).threshold[0], 0.0f);
}

}  // namespace
}  // namespace beatclimb
