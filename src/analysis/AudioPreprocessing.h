#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analysis/BeatDetector.h"
#include "analysis/SpectrumList.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineOwner.h"
#include "platform/core/LargeBufferAllocator.h"

namespace beatclimb {

// Turns the clip in the shared audio source (References::src) into mono
// samples, one magnitude spectrum per 1024-sample block (scaledFFTSpec) and
// the beat list of a fresh BeatDetector. The work runs as two frame-stepped
// routines on the owner's scheduler so that a progress bar can follow
// PROGRESS: the mixdown (100000 interleaved samples per frame), then the
// framing (200 spectrum frames per frame).
//
// Exactly one of the two lists is called once per analysis, always from a
// routine step, never from inside StartProcessing: onProcessingFinished when
// the last frame has been analysed, onProcessingFailed when there is nothing
// to analyse (no clip, or fewer samples than one frame) or not enough memory
// to analyse it; failureReason() then says why. Either way PROGRESS ends at 1 and both sample buffers are released.
class AudioPreprocessing : public platform::RoutineOwner {
 public:
  static constexpr int kFrameSize = 1024;            // samples per spectrum frame, no overlap
  static constexpr int kMixdownChunk = 100000;       // interleaved samples per routine frame
  static constexpr int kFramesPerStep = 200;         // spectrum frames per routine frame

  explicit AudioPreprocessing(platform::RoutineScheduler& scheduler = platform::RoutineScheduler::main());

  // Starts an analysis of the clip now in References::src. An analysis still
  // under way is abandoned first: its routines end without calling anyone.
  void StartProcessing();

  platform::ListenerId addListener(std::function<void()> call);
  bool removeListener(platform::ListenerId id);
  platform::ListenerId addFailureListener(std::function<void()> call);
  bool removeFailureListener(platform::ListenerId id);
  // Empty unless the last analysis failed, e.g.
  // "analysis: song is too short: 512 samples per channel, at least 1024 needed".
  const std::string& failureReason() const { return failureReason_; }

  // Seconds of mixed-down sample index, in single precision.
  float GetTimeFromIndex(int index) const;
  // floor(sampleLength / clipLength x currentTime): the entry of a sequence of
  // sampleLength entries spread evenly over the clip.
  int GetIndexFromTime(float currentTime, int sampleLength) const;
  static SpectrumList& GetFullSpectrumThreaded() { return scaledFFTSpec; }

  // Releases both sample buffers and empties scaledFFTSpec. An analysis under
  // way cannot go on without them and is abandoned.
  void refresh();

  platform::ListenerList onProcessingFinished;
  platform::ListenerList onProcessingFailed;

  // The clip's samples, channels interleaved. A view of the clip's own data,
  // not a copy: copying a song's worth of floats (and faulting in the pages)
  // would cost more than the whole mixdown. The analysis keeps the clip
  // alive meanwhile and fails if its data is unloaded before the mixdown is done.
  std::span<const float> multiChannelSamples;
  int numChannels = 0;
  int numTotalSamples = 0;                 // per channel
  int sampleRate = 0;                      // Hz
  float clipLength = 0;                    // seconds
  // The mono mixdown, numTotalSamples long. Not zeroed first: the mixdown
  // writes every entry before the framing reads any.
  std::vector<float, platform::UninitializedLargeBufferAllocator<float>> preProcessedSamples;
  std::unique_ptr<BeatDetector> detector = std::make_unique<BeatDetector>();

  // Threads that share the FFTs of each framing step; 0 for the processors
  // this process may use. The spectra and beats are the same bits either way.
  unsigned framingThreads = 0;

  float PROGRESS = 0;  // 0..1 over mixdown and framing
  int loadingIterations = 0;
  int maxLoadingIterations = 0;  // numTotalSamples + multiChannelSamples.size()

  // Tuning fields of the game that nothing reads.
  float endOfMusicThreshold = 0;
  float endOfMusicTime = -1;
  static inline bool started = false;

  // The spectrum frames of the song analysed last, in time order, 513 bins
  // each. Static so that they outlive the analysing object: the loading
  // screen saves them after the finished listeners have run.
  static inline SpectrumList scaledFFTSpec;

 private:
  platform::Routine LoadAsync(std::uint64_t generation);
  platform::Routine Process(std::uint64_t generation);
  platform::Routine FailNextFrame(std::uint64_t generation, std::string reason);

  static std::string outOfMemory(const std::string& song);
  void releaseSamples();
  void logProgress() const;
  void fail(std::string reason);

  platform::AudioClipPtr clip_;  // holds multiChannelSamples' storage
  std::string failureReason_;
  // Bumped by every StartProcessing and refresh; a routine that finds it
  // changed after a wait belongs to an abandoned analysis and ends.
  std::uint64_t generation_ = 0;
};

}  // namespace beatclimb
