#include "platform/sound/SpectrumAnalyzer.h"

#include <fftw3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace platform {

struct SpectrumAnalyzer::Fft {
  struct FreeDeleter {
    void operator()(void* p) const { fftw_free(p); }
  };
  struct PlanDeleter {
    void operator()(fftw_plan p) const { fftw_destroy_plan(p); }
  };

  std::unique_ptr<double, FreeDeleter> in{fftw_alloc_real(kFrameSize)};
  std::unique_ptr<fftw_complex, FreeDeleter> out{fftw_alloc_complex(kFrameSize / 2 + 1)};
  // FFTW_ESTIMATE: measuring would spend a noticeable moment at start-up for
  // a transform this small, and it would overwrite the buffers.
  std::unique_ptr<std::remove_pointer_t<fftw_plan>, PlanDeleter> plan{
      fftw_plan_dft_r2c_1d(kFrameSize, in.get(), out.get(), FFTW_ESTIMATE)};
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
  double* in = fft_->in.get();
  for (std::size_t n = 0; n < static_cast<std::size_t>(kFrameSize); ++n) in[n] = frame[n] * window_[n];
  fftw_execute(fft_->plan.get());
  const fftw_complex* x = fft_->out.get();
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(kBins));
  for (std::size_t k = 0; k < count; ++k) {
    out[k] = static_cast<float>(std::hypot(x[k][0], x[k][1]) / windowSum_);
  }
}

}  // namespace platform
