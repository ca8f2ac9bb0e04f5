/*
 * Computes periodic Hann coefficients and, from the mean of a window, the gain that offsets it: n
 * = 4 gives 0, 0.5, 1, 0.5, mean 0.5, gain 2.
 */
#include "platform/dsp/Window.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace platform {

std::vector<double> Window::hann(int n) {
  assert(n > 0);
  std::vector<double> w(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    w[static_cast<std::size_t>(j)] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * j / n);
  }
  return w;
}

double Window::scaleFactor(std::span<const double> window) {
  assert(!window.empty());
  double sum = 0;
  for (double w : window) sum += w;
  return 1.0 / (sum / static_cast<double>(window.size()));
}

}  // namespace platform
