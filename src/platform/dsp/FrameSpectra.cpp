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

void FrameSpectra::computeRange(Fft& fft, const float* frames, std::span<std::vector<float>> out) const {
  const auto n = static_cast<std::size_t>(n_);
  const std::span<double> block = fft.input();
  const std::span<std::complex<double>> bins = fft.output();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float* samples = frames + i * n;
    for (std::size_t j = 0; j < n; ++j) block[j] = static_cast<double>(samples[j]) * window_[j];
    fft.forward();
    SpectrumScaling::scaleRms(bins, n_);
    out[i].resize(bins.size());
    SpectrumScaling::magnitudes(bins, windowScale_, out[i]);
  }
}

void FrameSpectra::compute(std::span<const float> samples, std::size_t first, std::span<std::vector<float>> out) {
  const auto n = static_cast<std::size_t>(n_);
  assert((first + out.size()) * n <= samples.size());
  const float* frames = samples.data() + first * n;
  const std::size_t count = out.size();
  const auto threads = static_cast<std::size_t>(this->threads());
  // A frame or two (the first step of a song) is not worth a wake-up.
  if (threads == 1 || count < 2 * threads) {
    computeRange(ffts_[0], frames, out);
    return;
  }
  // The outputs are allocated here, on one thread. From the pool's threads
  // they would come from per-thread malloc arenas, which grow with an
  // mprotect call every few pages; each takes the process's memory-map lock
  // and stalls the page faults of every other thread, which cost more than
  // the transforms saved.
  for (std::vector<float>& spectrum : out) spectrum.resize(static_cast<std::size_t>(n_ / 2 + 1));
  pool_->run([&](unsigned t) {
    const std::size_t begin = count * t / threads;
    const std::size_t end = count * (t + 1) / threads;
    computeRange(ffts_[t], frames + begin * n, out.subspan(begin, end - begin));
  });
}

}  // namespace platform
