#pragma once

#include <memory>
#include <span>
#include <vector>

namespace platform {

// Magnitude spectrum of one 1024-sample frame through a Blackman window, as
// the live output spectrum of the game's visuals wants it: 512 bins, bin k at
// k * rate / 1024 Hz.
//
// Normalisation: each magnitude is |X[k]| divided by the sum of the window
// coefficients. A sine of amplitude A centred on a bin then reads A / 2 in
// that bin (a full-scale sine about 0.5), whatever the window; a constant
// signal c reads c in bin 0.
//
// The FFTW plan is made once, in the constructor. FFTW's planner is not
// thread-safe, so construct analyzers on the main thread.
class SpectrumAnalyzer {
 public:
  static constexpr int kFrameSize = 1024;  // samples in
  static constexpr int kBins = 512;        // magnitudes out

  SpectrumAnalyzer();
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  // frame: kFrameSize samples, oldest first. Writes min(out.size(), kBins)
  // magnitudes.
  void analyze(std::span<const float> frame, std::span<float> out);

 private:
  struct Fft;  // the FFTW plan and its aligned buffers

  std::vector<double> window_;
  double windowSum_ = 0;
  std::unique_ptr<Fft> fft_;
};

}  // namespace platform
