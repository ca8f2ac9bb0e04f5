#include "platform/dsp/FrameSpectra.h"

#include <algorithm>
#include <cassert>

#include "platform/dsp/SpectrumScaling.h"
#include "platform/dsp/Window.h"

namespace platform {

FrameSpectra::FrameSpectra(int frameSize, unsigned threads)
    : n_(frameSize), window_(Window::hann(frameSize)), windowScale_(Window::scaleFactor(window_)) {
  if (threads == 0) threads = std::min(WorkerPool::usableProcessors(), kMaxThreads);
  if (threads > 1) {
    pool_ = std::make_unique<WorkerPool>(threads);
    threads = pool_->size();
  }
  ffts_.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) ffts_.emplace_back(frameSize);
}

void FrameSpectra::computeRange(Fft& fft, const float* frames, std::span<float> out) const {
  const auto n = static_cast<std::size_t>(n_);
  const std::span<double> block = fft.input();
  const std::span<std::complex<double>> bins = fft.output();
  for (std::size_t i = 0; i < out.size() / bins.size(); ++i) {
    const float* samples = frames + i * n;
    for (std::size_t j = 0; j < n; ++j) block[j] = static_cast<double>(samples[j]) * window_[j];
    fft.forward();
    SpectrumScaling::scaleRms(bins, n_);
    SpectrumScaling::magnitudes(bins, windowScale_, out.subspan(i * bins.size(), bins.size()));
  }
}

void FrameSpectra::compute(std::span<const float> samples, std::size_t first, std::span<float> out) {
  const auto n = static_cast<std::size_t>(n_);
  const std::size_t stride = bins();
  assert(out.size() % stride == 0);
  const std::size_t count = out.size() / stride;
  assert((first + count) * n <= samples.size());
  const float* frames = samples.data() + first * n;
  const auto threads = static_cast<std::size_t>(this->threads());
  // A frame or two (the first step of a song) is not worth a wake-up.
  if (threads == 1 || count < 2 * threads) {
    computeRange(ffts_[0], frames, out);
    return;
  }
  // The output is the caller's, allocated on one thread: nothing is
  // allocated on the pool's threads, whose per-thread malloc arenas grow
  // with an mprotect call every few pages, each taking the process's
  // memory-map lock and stalling the page faults of every other thread.
  pool_->run([&](unsigned t) {
    const std::size_t begin = count * t / threads;
    const std::size_t end = count * (t + 1) / threads;
    computeRange(ffts_[t], frames + begin * n, out.subspan(begin * stride, (end - begin) * stride));
  });
}

}  // namespace platform
