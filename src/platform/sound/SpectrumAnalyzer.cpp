#include "platform/sound/SpectrumAnalyzer.h"

#include "platform/dsp/Fft.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <complex>

namespace platform {

// The shared FFT wrapper makes its plan under the process-wide planner lock,
// so outputs may be built on any thread.
struct SpectrumAnalyzer::Fft {
  platform::Fft transform{kFrameSize};
};

SpectrumAnalyzer::SpectrumAnalyzer() : window_(kFrameSize), fft_(std::make_unique<Fft>()) {
  // The symmetric Blackman window (the classic 0.42 / 0.5 / 0.08 form).
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  for (int n = 0; n < kFrameSize; ++n) {
    const double phase = kTwoPi * n / (kFrameSize - 1);
    const double w = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    // The end points come out as tiny negatives from rounding.
    window_[static_cast<std::size_t>(n)] = std::max(w, 0.0);
    windowSum_ += window_[static_cast<std::size_t>(n)];
  }
}

SpectrumAnalyzer::~SpectrumAnalyzer() = default;

void SpectrumAnalyzer::analyze(std::span<const float> frame, std::span<float> out) {
  assert(frame.size() >= static_cast<std::size_t>(kFrameSize));
  const std::span<double> in = fft_->transform.input();
  for (std::size_t n = 0; n < static_cast<std::size_t>(kFrameSize); ++n) in[n] = frame[n] * window_[n];
  fft_->transform.forward();
  const std::span<const std::complex<double>> x = fft_->transform.output();
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(kBins));
  for (std::size_t k = 0; k < count; ++k) {
    out[k] = static_cast<float>(std::abs(x[k]) / windowSum_);
  }
}

}  // namespace platform
