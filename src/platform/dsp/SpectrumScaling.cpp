#include "platform/dsp/SpectrumScaling.h"

#include <cassert>
#include <numbers>

namespace platform {

void SpectrumScaling::scaleRms(std::span<std::complex<double>> bins, int n) {
  assert(n > 1 && bins.size() == static_cast<std::size_t>(n / 2 + 1));
  const double edge = 1.0 / n;
  const double inner = std::numbers::sqrt2 / n;
  const std::size_t last = bins.size() - 1;
  // DC and Nyquist have no mirror image in the discarded half, so they get no
  // factor of two in power, and their imaginary parts are rounding noise.
  bins[0] = {bins[0].real() * edge, 0.0};
  for (std::size_t k = 1; k < last; ++k) bins[k] *= inner;
  bins[last] = {bins[last].real() * edge, 0.0};
}

void SpectrumScaling::magnitudes(std::span<const std::complex<double>> bins, double gain, std::span<float> out) {
  assert(out.size() == bins.size());
  for (std::size_t k = 0; k < bins.size(); ++k) out[k] = static_cast<float>(magnitude(bins[k]) * gain);
}

}  // namespace platform
