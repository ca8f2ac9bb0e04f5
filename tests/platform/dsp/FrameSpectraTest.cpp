/*
 * Checks that a batch of frames transformed on several threads has the same bits as frames
 * computed one at a time. signal() makes the samples, reference() repeats the whole path for one
 * frame on a single Fft, and the test compares the two row by row. Frames lie end to end without
 * overlap: frame 2 covers samples 2048 to 3071.
 */
#include "platform/dsp/FrameSpectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dsp/SpectrumScaling.h"
#include "platform/dsp/Window.h"

namespace {

constexpr int kN = 1024;

std::vector<float> signal(std::size_t frames) {
  std::vector<float> out(frames * kN);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i);
    out[i] = static_cast<float>(0.6 * std::sin(0.013 * t) + 0.3 * std::sin(0.71 * t + std::sin(1e-4 * t)));
  }
  return out;
}

// The frame computed the plain way, on one Fft.
std::vector<float> reference(const std::vector<float>& samples, std::size_t frame) {
  platform::Fft fft(kN);
  const std::vector<double> window = platform::Window::hann(kN);
  // The product is formed in double; rounding it to float first could change the last bits of the
  // result.
  for (std::size_t j = 0; j < kN; ++j) fft.input()[j] = static_cast<double>(samples[frame * kN + j]) * window[j];
  fft.forward();
  // scaleRms() changes the bins in place, so it has to run before magnitudes() reads them.
  platform::SpectrumScaling::scaleRms(fft.output(), kN);
  std::vector<float> out(kN / 2 + 1);
  platform::SpectrumScaling::magnitudes(fft.output(), platform::Window::scaleFactor(window), out);
  return out;
}

// first shifts only the input: row 0 of the output belongs to frame first, not to frame 0.
struct BatchCase {
  unsigned threads;
  std::size_t first;
  std::size_t count;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
  *os << c.count << " frames from frame " << c.first << " on " << c.threads << " threads";
}

class FrameSpectraTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(FrameSpectraTest, EveryFrameHasTheBitsOfTheSingleThreadedTransform) {
  const auto [threads, first, count] = GetParam();
  const std::vector<float> samples = signal(first + count);
  platform::FrameSpectra spectra(kN, threads);
  EXPECT_EQ(spectra.threads(), threads);
  // What the output held before is overwritten, every value of it.
  const std::size_t bins = kN / 2 + 1;
  ASSERT_EQ(spectra.bins(), bins);
  std::vector<float> out(count * bins, 9.0f);
  spectra.compute(samples, first, out);
  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<float> expected = reference(samples, first + i);
    // memcmp allows no tolerance and even tells -0 from 0.
    ASSERT_EQ(std::memcmp(out.data() + i * bins, expected.data(), bins * sizeof(float)), 0) << "frame " << first + i;
  }
}

// The cases include fewer frames than threads (1 on 2) and counts that do not divide evenly (31 on
// 3, 9 on 8).
INSTANTIATE_TEST_SUITE_P(Batches, FrameSpectraTest,
                         ::testing::Values(BatchCase{1, 0, 5}, BatchCase{2, 0, 1}, BatchCase{2, 1, 200},
                                           BatchCase{3, 7, 31}, BatchCase{8, 0, 200}, BatchCase{8, 3, 9}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                           // GoogleTest accepts no spaces or punctuation in these names, so the
                           // second-to-last field order reads like 200From1On2Threads.
                           const BatchCase& c = info.param;
                           return std::to_string(c.count) + "From" + std::to_string(c.first) + "On" +
                                  std::to_string(c.threads) + "Threads";
                         });

}  // namespace
