#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/dsp/Fft.h"
#include "platform/dsp/WorkerPool.h"

namespace platform {

// Magnitude spectra of back-to-back, non-overlapping frames of mono samples:
// each frame Hann-windowed, transformed, RMS-scaled and multiplied by the
// window's scale factor, as n / 2 + 1 floats. The frames of one call are
// spread over a small pool of threads, each with its own FFT plan.
//
// Every frame is computed on its own with the same code, and FFTW executes a
// plan made with FFTW_ESTIMATE on its own aligned buffers the same way on
// every thread, so a spectrum has the same bits whichever thread computed it
// and however many there are.
class FrameSpectra {
 public:
  // Past this the batches of a routine step (200 frames, about a millisecond
  // of work) are too small to share: the wake-ups would cost more than the gain.
  static constexpr unsigned kMaxThreads = 8;

  // threads: 0 for the processors this process may use (at most kMaxThreads).
  explicit FrameSpectra(int frameSize, unsigned threads = 0);

  int frameSize() const { return n_; }
  std::size_t bins() const { return static_cast<std::size_t>(n_ / 2 + 1); }
  unsigned threads() const { return pool_ ? pool_->size() : 1; }

  // The spectra of out.size() / bins() frames, back to back in out: frame i
  // (bins [i x bins(), (i + 1) x bins())) is the spectrum of
  // samples[(first + i) x n, (first + i + 1) x n). samples must hold all of
  // those frames; out.size() must be a multiple of bins(). Every value of out
  // is written.
  void compute(std::span<const float> samples, std::size_t first, std::span<float> out);

 private:
  void computeRange(Fft& fft, const float* frames, std::span<float> out) const;

  int n_;
  std::vector<double> window_;
  double windowScale_;
  std::vector<Fft> ffts_;  // one per thread, index 0 for the caller
  std::unique_ptr<WorkerPool> pool_;  // absent with one thread
};

}  // namespace platform
