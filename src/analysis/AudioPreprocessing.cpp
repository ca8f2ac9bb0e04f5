#include "analysis/AudioPreprocessing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

#include "analysis/Mixdown.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/dsp/FrameSpectra.h"

namespace beatclimb {

AudioPreprocessing::AudioPreprocessing(platform::RoutineScheduler& scheduler) : platform::RoutineOwner(scheduler) {}

platform::ListenerId AudioPreprocessing::addListener(std::function<void()> call) {
  return onProcessingFinished.add(std::move(call));
}

bool AudioPreprocessing::removeListener(platform::ListenerId id) { return onProcessingFinished.remove(id); }

platform::ListenerId AudioPreprocessing::addFailureListener(std::function<void()> call) {
  return onProcessingFailed.add(std::move(call));
}

bool AudioPreprocessing::removeFailureListener(platform::ListenerId id) { return onProcessingFailed.remove(id); }

float AudioPreprocessing::GetTimeFromIndex(int index) const {
  return (1.0f / static_cast<float>(sampleRate)) * static_cast<float>(index);
}

int AudioPreprocessing::GetIndexFromTime(float currentTime, int sampleLength) const {
  return static_cast<int>(std::floor(static_cast<float>(sampleLength) / clipLength * currentTime));
}

void AudioPreprocessing::releaseSamples() {
  multiChannelSamples = {};
  clip_.reset();
  decltype(preProcessedSamples)().swap(preProcessedSamples);
}

void AudioPreprocessing::refresh() {
  ++generation_;
  releaseSamples();
  scaledFFTSpec.clear();
}

void AudioPreprocessing::StartProcessing() {
  refresh();
  detector = std::make_unique<BeatDetector>();
  failureReason_.clear();
  PROGRESS = 0;
  loadingIterations = 0;
  numChannels = numTotalSamples = sampleRate = maxLoadingIterations = 0;
  clipLength = 0;

  const platform::AudioClipPtr clip = References::src ? References::src->clip() : nullptr;
  if (!clip || !clip->loaded()) {
    // Nothing to mix down; report it the way a finished analysis is reported,
    // from the next routine step, so callers see one behaviour.
    std::string reason = !References::src ? "analysis: no shared audio source to analyse"
                         : !clip          ? "analysis: no clip in the shared audio source"
                                          : "analysis: " + clip->name() + ": the clip's sample data is unloaded";
    startRoutine(FailNextFrame(generation_, std::move(reason)));
    return;
  }

  clip_ = clip;
  multiChannelSamples = clip->data();
  numChannels = clip->channels();
  numTotalSamples = clip->samples();
  sampleRate = clip->frequency();
  clipLength = clip->length();
  maxLoadingIterations = numTotalSamples + static_cast<int>(multiChannelSamples.size());
  try {
    preProcessedSamples.resize(static_cast<std::size_t>(numTotalSamples));
  } catch (const std::bad_alloc&) {
    releaseSamples();
    startRoutine(FailNextFrame(generation_, outOfMemory(clip->name())));
    return;
  }
  startRoutine(LoadAsync(generation_));
}

std::string AudioPreprocessing::outOfMemory(const std::string& song) {
  return "analysis: " + song + ": not enough memory to analyse";
}

void AudioPreprocessing::logProgress() const {
  if (!platform::Log::enabled()) return;
  char text[48];
  // Seven significant digits, as the game's runtime prints a float.
  std::snprintf(text, sizeof text, "%.7g PROGRESS", static_cast<double>(PROGRESS));
  platform::Log::write(text);
}

void AudioPreprocessing::fail(std::string reason) {
  PROGRESS = 1;
  releaseSamples();
  failureReason_ = std::move(reason);
  platform::Log::write(failureReason_);
  onProcessingFailed.invoke();
}

platform::Routine AudioPreprocessing::FailNextFrame(std::uint64_t generation, std::string reason) {
  co_await platform::nextFrame();
  if (generation != generation_) co_return;
  fail(std::move(reason));
}

platform::Routine AudioPreprocessing::LoadAsync(std::uint64_t generation) {
  const std::size_t length = multiChannelSamples.size();
  Mixdown mixdown(numChannels, preProcessedSamples);
  if (length == 0) {
    // An empty clip has no wait points of its own; keep the failure that
    // follows out of StartProcessing all the same.
    co_await platform::nextFrame();
    if (generation != generation_) co_return;
  }
  std::size_t next = 0;
  while (next < length) {
    // The waits fall after sample 0, after every multiple of 100000 and after
    // the last sample. PROGRESS is only written there: nothing can read it
    // between two waits, and a division per sample would cost more than the
    // mixdown itself.
    const std::size_t chunk = kMixdownChunk;
    const std::size_t stop = std::min((next + chunk - 1) / chunk * chunk, length - 1);
    mixdown.mix(multiChannelSamples.subspan(next, stop + 1 - next));
    next = stop + 1;
    loadingIterations = static_cast<int>(next);
    PROGRESS = static_cast<float>(loadingIterations) / static_cast<float>(maxLoadingIterations);
    logProgress();
    co_await platform::nextFrame();
    if (generation != generation_) co_return;
    if (next < length && !clip_->loaded()) {
      fail("analysis: " + clip_->name() + ": the clip's sample data was unloaded during the mixdown");
      co_return;
    }
  }
  startRoutine(Process(generation));
}

platform::Routine AudioPreprocessing::Process(std::uint64_t generation) {
  const int frames = numTotalSamples / kFrameSize;  // the tail after the last whole frame is dropped
  if (frames == 0) {
    fail("analysis: song is too short: " + std::to_string(numTotalSamples) + " samples per channel, at least " +
         std::to_string(kFrameSize) + " needed");
    co_return;
  }

  // Every allocation of the framing (the spectrum list, a step's spectra,
  // the beat records) can fail on a long song; that ends this analysis as a
  // failure, never the process or the batch it belongs to.
  std::optional<platform::FrameSpectra> spectra;
  try {
    spectra.emplace(kFrameSize, framingThreads);
    scaledFFTSpec.reserve(static_cast<std::size_t>(frames), spectra->bins());
  } catch (const std::bad_alloc&) {
    fail(outOfMemory(clip_->name()));
    co_return;
  }
  const std::span<const float> mono(preProcessedSamples.data(), preProcessedSamples.size());
  const std::size_t bins = spectra->bins();
  std::span<const float> batch;  // this step's spectra, back to back, in scaledFFTSpec
  std::size_t taken = 0;         // frames of batch already analysed

  for (int i = 0; i < frames; ++i) {
    try {
      // The spectra of a step are independent and come first, all at once on
      // the pool, straight into the list; the detector, which carries state
      // from frame to frame, then takes them in order. A step ends after
      // frame 0, after every multiple of 200 and after the last frame.
      if (taken * bins == batch.size()) {
        const int stop = std::min((i + kFramesPerStep - 1) / kFramesPerStep * kFramesPerStep, frames - 1);
        const std::span<float> out = scaledFFTSpec.appendFrames(static_cast<std::size_t>(stop + 1 - i), bins);
        spectra->compute(mono, static_cast<std::size_t>(i), out);
        batch = out;
        taken = 0;
      }
      const std::span<const float> spectrum = batch.subspan(taken++ * bins, bins);

      // Single precision, in this order: the saved beat lists hold these exact times.
      const float time =
          ((1.0f / static_cast<float>(sampleRate)) * static_cast<float>(i)) * static_cast<float>(kFrameSize);
      detector->analyzeSpectrum(spectrum, time);
    } catch (const std::bad_alloc&) {
      scaledFFTSpec.clear();
      fail(outOfMemory(clip_->name()));
      co_return;
    }

    loadingIterations += kFrameSize;
    PROGRESS = static_cast<float>(loadingIterations) / static_cast<float>(maxLoadingIterations);
    const bool last = i == frames - 1;
    if (i % kFramesPerStep != 0 && !last) continue;
    logProgress();
    co_await platform::nextFrame();
    if (generation != generation_) co_return;
    if (last) PROGRESS = 1;
    if (PROGRESS == 1.0f) {
      releaseSamples();
      // Last: a listener may start the next analysis.
      onProcessingFinished.invoke();
      co_return;
    }
  }
}

}  // namespace beatclimb
