#pragma once

#include <span>
#include <vector>

namespace platform {

// Analysis windows for short-time spectra.
class Window {
 public:
  // The periodic Hann window, w[j] = 0.5 - 0.5 cos(2 pi j / n). Periodic (the
  // denominator is n, not n - 1) so that back-to-back frames tile the signal
  // evenly: the first coefficient is 0 and the last is not.
  static std::vector<double> hann(int n);

  // 1 / mean(w): the gain that undoes the window's loss of amplitude, so a
  // windowed sine reads at its real level (2 for a Hann window).
  static double scaleFactor(std::span<const double> window);
};

}  // namespace platform
