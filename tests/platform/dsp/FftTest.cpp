/*
 * Checks the real-input Fourier transform against spectra known in advance. A caller writes N
 * samples to input(), calls forward() and reads N/2 + 1 unscaled bins from output(). Reuse of one
 * plan, moving the object and building plans on several threads are covered too.
 */
#include "platform/dsp/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int kN = 1024;

// For a bin strictly between 0 and N/2, this puts amplitude * N/2 into the real part of that bin
// and nothing into the others: 512 for amplitude 1 and N = 1024.
void fillCosine(std::span<double> in, int bin, double amplitude) {
  for (std::size_t j = 0; j < in.size(); ++j) {
    in[j] = amplitude * std::cos(2 * std::numbers::pi * bin * static_cast<double>(j) / static_cast<double>(in.size()));
  }
}

TEST(FftTest, ImpulseGivesAFlatSpectrum) {
  platform::Fft fft(kN);
  ASSERT_EQ(fft.input().size(), 1024u);
  ASSERT_EQ(fft.output().size(), 513u);
  std::fill(fft.input().begin(), fft.input().end(), 0.0);
  fft.input()[0] = 1.0;
  fft.forward();
  for (const auto& bin : fft.output()) {
    EXPECT_NEAR(bin.real(), 1.0, 1e-12);
    EXPECT_NEAR(bin.imag(), 0.0, 1e-12);
  }
}

TEST(FftTest, ForwardKernelIsNegativeExponent) {
  // sin at bin 3 = (e^(i w) - e^(-i w)) / 2i: with the e^(-i...) kernel bin 3
  // holds -i N/2, with the other sign it would be +i N/2.
  platform::Fft fft(kN);
  for (int j = 0; j < kN; ++j) fft.input()[static_cast<std::size_t>(j)] = std::sin(2 * std::numbers::pi * 3 * j / kN);
  fft.forward();
  EXPECT_NEAR(fft.output()[3].real(), 0.0, 1e-9);
  EXPECT_NEAR(fft.output()[3].imag(), -kN / 2.0, 1e-9);
}

TEST(FftTest, PlanIsReusedAcrossTransformsAndLeavesInputIntact) {
  platform::Fft fft(kN);
  fillCosine(fft.input(), 10, 1.0);
  fft.forward();
  EXPECT_NEAR(fft.output()[10].real(), kN / 2.0, 1e-9);
  // Sample 0 is cos(0) = 1 and must still be there after the transform.
  EXPECT_NEAR(fft.input()[0], 1.0, 1e-15);

  fillCosine(fft.input(), 40, 2.0);
  fft.forward();
  // Bin 10 held 512 after the first transform, so a value near 0 shows that the output was
  // replaced, not added to.
  EXPECT_NEAR(std::abs(fft.output()[10]), 0.0, 1e-9);
  EXPECT_NEAR(fft.output()[40].real(), kN, 1e-9);
}

TEST(FftTest, MovedFromKeepsWorkingInItsNewHome) {
  platform::Fft first(kN);
  platform::Fft second = std::move(first);
  fillCosine(second.input(), 0, 0.25);
  second.forward();
  // Bin 0 is the plain sum, 1024 * 0.25 = 256, without the halving of the inner bins.
  EXPECT_NEAR(second.output()[0].real(), 0.25 * kN, 1e-9);
}

TEST(FftTest, PlansCanBeMadeOnSeveralThreadsAtOnce) {
  // FFTW's planner is not thread-safe; without the planner lock this corrupts
  // its tables (and the sanitizer build reports it).
  constexpr int kThreads = 8;
  std::vector<double> peaks(kThreads, 0.0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &peaks] {
      for (int round = 0; round < 20; ++round) {
        platform::Fft fft(kN);
        fillCosine(fft.input(), t + 1, 1.0);
        fft.forward();
        // Each thread writes only its own element, so no lock is needed, and the joins below make
        // the values visible to the checks.
        peaks[static_cast<std::size_t>(t)] = fft.output()[static_cast<std::size_t>(t + 1)].real();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (double peak : peaks) EXPECT_NEAR(peak, kN / 2.0, 1e-9);
}

}  // namespace
