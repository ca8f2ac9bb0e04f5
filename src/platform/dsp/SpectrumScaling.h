#pragma once

#include <cmath>
#include <complex>
#include <span>

namespace platform {

// Turns the raw bins of an n-point real FFT into amplitudes.
class SpectrumScaling {
 public:
  // RMS scaling of bins 0 .. n/2, in place: bins 1 .. n/2 - 1 times sqrt(2) / n;
  // bins 0 and n/2 keep only their real part, times 1 / n. A sine of amplitude
  // A centred on bin k then reads A / sqrt(2) there (before any window gain),
  // and a constant c reads c in bin 0.
  static void scaleRms(std::span<std::complex<double>> bins, int n);

  // The complex modulus. Not std::abs: its hypot guards against overflow that
  // audio amplitudes never reach, at several times the cost in a per-bin loop.
  static double magnitude(std::complex<double> bin) {
    return std::sqrt(bin.real() * bin.real() + bin.imag() * bin.imag());
  }

  // out[k] = magnitude(bins[k]) x gain, narrowed to float; out.size() == bins.size().
  static void magnitudes(std::span<const std::complex<double>> bins, double gain, std::span<float> out);
};

}  // namespace platform
