/*
 * Times the song analysis on synthetic audio, first stage by stage and then as a whole. The stage
 * benchmarks share one mono signal cut into back-to-back 1024-sample frames: framing turns each
 * frame into a windowed magnitude spectrum, once frame by frame and once in batches over several
 * threads, while the detector is fed spectra prepared before its timing starts. The last benchmark
 * drives the whole analysis through a scheduler on a stereo clip, handing over the clip through a
 * global source pointer that it borrows and puts back.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "analysis/AudioPreprocessing.h"
#include "analysis/BeatDetector.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/dsp/Fft.h"
#include "platform/dsp/FrameSpectra.h"
#include "platform/dsp/SpectrumScaling.h"
#include "platform/dsp/Window.h"

namespace {

// About 3.5 minutes at 44.1 kHz: the frame count of a typical song.
constexpr int kFrames = 9000;
constexpr int kFrameSize = 1024;
constexpr int kRate = 44100;  // Hz

// A chord with a pulse every half second, so the detector has onsets to find.
float songSample(int n, int channel) {
  const double t = static_cast<double>(n) / kRate;
  // Full level for the first 50 ms of each half second, 0.3 between. The two sines sum to at most
  // 1.5, so the result stays within 0.4 * 1.5 = 0.6.
  const double pulse = std::fmod(t, 0.5) < 0.05 ? 1.0 : 0.3;
  // Channel 1 gets 331 Hz where channel 0 gets 330, so the two sides of a stereo song differ.
  const double tone = std::sin(2 * std::numbers::pi * 220 * t) + 0.5 * std::sin(2 * std::numbers::pi * (330 + channel) * t);
  return static_cast<float>(0.4 * pulse * tone);
}

std::vector<float> monoSong(int samples) {
  std::vector<float> out(static_cast<std::size_t>(samples));
  for (int n = 0; n < samples; ++n) out[static_cast<std::size_t>(n)] = songSample(n, 0);
  return out;
}

void BM_SpectrumFraming(benchmark::State& state) {
  const std::vector<float> mono = monoSong(kFrames * kFrameSize);
  platform::Fft fft(kFrameSize);
  const std::vector<double> window = platform::Window::hann(kFrameSize);
  const double scale = platform::Window::scaleFactor(window);
  const std::span<double> block = fft.input();
  std::vector<std::vector<float>> spectra;
  for (auto _ : state) {
    // Clearing keeps the outer capacity, so the reserve allocates only in the first iteration; the
    // 9000 inner vectors are allocated anew in each pass and count towards the time.
    spectra.clear();
    spectra.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
      const float* samples = mono.data() + static_cast<std::size_t>(i) * kFrameSize;
      for (std::size_t j = 0; j < kFrameSize; ++j) block[j] = static_cast<double>(samples[j]) * window[j];
      fft.forward();
      platform::SpectrumScaling::scaleRms(fft.output(), kFrameSize);
      // A real transform of 1024 samples has 513 distinct bins, from DC to Nyquist.
      std::vector<float> spectrum(kFrameSize / 2 + 1);
      platform::SpectrumScaling::magnitudes(fft.output(), scale, spectrum);
      spectra.push_back(std::move(spectrum));
    }
    benchmark::DoNotOptimize(spectra.back().data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SpectrumFraming)->Unit(benchmark::kMillisecond);

// The same song in the batches of the framing routine (200 frames a step) on
// 1, 2 and 4 threads: the parallel framing's gain and its per-step cost.
void BM_FrameSpectraInSteps(benchmark::State& state) {
  constexpr int kStep = 200;
  const std::vector<float> mono = monoSong(kFrames * kFrameSize);
  platform::FrameSpectra spectra(kFrameSize, static_cast<unsigned>(state.range(0)));
  std::vector<float> batch(kStep * spectra.bins());
  for (auto _ : state) {
    for (int first = 0; first < kFrames; first += kStep) {
      // 9000 frames make exactly 45 steps of 200. With a count that doesn't divide evenly, the
      // last step would shrink to the remainder instead of reading past the song.
      const auto frames = static_cast<std::size_t>(std::min(kStep, kFrames - first));
      spectra.compute(mono, static_cast<std::size_t>(first), std::span(batch).first(frames * spectra.bins()));
    }
    benchmark::DoNotOptimize(batch.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
// Wall-clock time, because the main thread's CPU time would leave out the work done on other
// threads.
BENCHMARK(BM_FrameSpectraInSteps)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BeatDetector(benchmark::State& state) {
  const std::vector<float> mono = monoSong(kFrames * kFrameSize);
  std::vector<std::vector<float>> spectra;
  {
    // The scope frees the transform and window before the timed loop; only the spectra outlive it.
    platform::Fft fft(kFrameSize);
    const std::vector<double> window = platform::Window::hann(kFrameSize);
    for (int i = 0; i < kFrames; ++i) {
      for (std::size_t j = 0; j < kFrameSize; ++j) {
        fft.input()[j] = static_cast<double>(mono[static_cast<std::size_t>(i) * kFrameSize + j]) * window[j];
      }
      fft.forward();
      platform::SpectrumScaling::scaleRms(fft.output(), kFrameSize);
      std::vector<float> spectrum(kFrameSize / 2 + 1);
      platform::SpectrumScaling::magnitudes(fft.output(), 2.0, spectrum);
      spectra.push_back(std::move(spectrum));
    }
  }
  for (auto _ : state) {
    // A new detector for each pass, so that samples gathered in one pass don't carry over into the
    // next.
    beatclimb::BeatDetector detector;
    for (int i = 0; i < kFrames; ++i) {
      // The frame's start in seconds: frame 43 gives 43 * 1024 / 44100, about 0.998. The largest
      // product, 9,214,976, is below 2^24, so the float holds it exactly before the division.
      detector.analyzeSpectrum(spectra[static_cast<std::size_t>(i)], static_cast<float>(i) * kFrameSize / kRate);
    }
    benchmark::DoNotOptimize(detector.Samples().data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_BeatDetector)->Unit(benchmark::kMillisecond);

// StartProcessing to the finished call of a 4-minute stereo song, stepping a
// scheduler as fast as it goes: copy, mixdown, framing and detector together.
void BM_WholeAnalysis(benchmark::State& state) {
  constexpr int kSamples = 240 * kRate;
  std::vector<float> interleaved(static_cast<std::size_t>(kSamples) * 2);
  for (int n = 0; n < kSamples; ++n) {
    interleaved[static_cast<std::size_t>(n) * 2] = songSample(n, 0);
    interleaved[static_cast<std::size_t>(n) * 2 + 1] = songSample(n, 1);
  }
  platform::AudioSource source;
  source.setClip(std::make_shared<platform::AudioClip>("bench", 2, kRate, std::move(interleaved)));
  platform::AudioSource* const saved = beatclimb::References::src;
  // The source is local to this function, so the global must be restored before returning or it
  // would dangle.
  beatclimb::References::src = &source;

  platform::RoutineScheduler scheduler;
  beatclimb::AudioPreprocessing analysis(scheduler);
  bool done = false;
  analysis.addListener([&done] { done = true; });
  for (auto _ : state) {
    // Reset before starting: left true from the previous pass, it would end the wait at once and
    // time almost nothing.
    done = false;
    analysis.StartProcessing();
    while (!done) scheduler.step(0);
    benchmark::DoNotOptimize(beatclimb::AudioPreprocessing::scaledFFTSpec.size());
  }
  beatclimb::References::src = saved;
  analysis.refresh();
}
BENCHMARK(BM_WholeAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
