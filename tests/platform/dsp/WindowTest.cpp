/*
 * Checks the shape of the Hann window and the factor that makes up for a window's mean.
 */
#include "platform/dsp/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(WindowTest, HannIsPeriodicWithDenominatorN) {
  const auto w = platform::Window::hann(1024);
  ASSERT_EQ(w.size(), 1024u);
  EXPECT_DOUBLE_EQ(w[0], 0.0);
  EXPECT_DOUBLE_EQ(w[256], 0.5);
  EXPECT_DOUBLE_EQ(w[512], 1.0);
  // A symmetric window (denominator n - 1) would end on 0; the periodic one
  // ends one step short of it.
  EXPECT_NEAR(w[1023], 0.5 - 0.5 * std::cos(2 * std::numbers::pi * 1023 / 1024), 1e-15);
  EXPECT_GT(w[1023], 0.0);
  // Sample j mirrors sample 1024 - j, so w[0] has no partner and the loop starts at 1.
  for (std::size_t j = 1; j < 1024; ++j) EXPECT_NEAR(w[j], w[1024 - j], 1e-15) << j;
}

TEST(WindowTest, ScaleFactorIsReciprocalOfTheMean) {
  EXPECT_NEAR(platform::Window::scaleFactor(platform::Window::hann(1024)), 2.0, 1e-12);
  // The sum 2.0 over 4 values is a mean of 0.5, hence a factor of 2.
  const std::vector<double> ramp{0.0, 0.5, 1.0, 0.5};
  EXPECT_DOUBLE_EQ(platform::Window::scaleFactor(ramp), 2.0);
  const std::vector<double> flat(8, 0.25);
  EXPECT_DOUBLE_EQ(platform::Window::scaleFactor(flat), 4.0);
}

}  // namespace
