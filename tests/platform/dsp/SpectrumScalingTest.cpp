/*
 * Checks the scaling of a half spectrum to RMS values and the step from complex bins to
 * magnitudes, on numbers small enough to work out by hand.
 */
#include "platform/dsp/SpectrumScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bin = std::complex<double>;

TEST(SpectrumScalingTest, EdgeBinsKeepOnlyTheRealPartOverNAndInnerBinsGetRootTwoOverN) {
  constexpr int kN = 8;
  // N = 8 has 5 bins, with the edges at 0 and 4: {8, 3} becomes 8/8 = 1 and {-16, 5} becomes -2.
  std::vector<Bin> bins{{8, 3}, {8, -16}, {-4, 4}, {1, 0}, {-16, 5}};
  platform::SpectrumScaling::scaleRms(bins, kN);
  const double inner = std::sqrt(2.0) / kN;
  EXPECT_EQ(bins[0], Bin(1, 0));
  EXPECT_EQ(bins[1], Bin(8 * inner, -16 * inner));
  EXPECT_EQ(bins[2], Bin(-4 * inner, 4 * inner));
  EXPECT_EQ(bins[3], Bin(inner, 0));
  EXPECT_EQ(bins[4], Bin(-2, 0));
}

TEST(SpectrumScalingTest, MagnitudesAreTheModulusTimesTheGainInSinglePrecision) {
  const std::vector<Bin> bins{{3, 4}, {-1, 0}, {0, -0.5}, {0, 0}};
  std::vector<float> out(bins.size());
  platform::SpectrumScaling::magnitudes(bins, 2.0, out);
  EXPECT_EQ(out, (std::vector<float>{10.0f, 2.0f, 1.0f, 0.0f}));
  EXPECT_DOUBLE_EQ(platform::SpectrumScaling::magnitude({0.1, 0.2}), std::sqrt(0.01 + 0.04));
}

}  // namespace
