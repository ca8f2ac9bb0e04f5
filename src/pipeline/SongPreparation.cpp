#include "pipeline/SongPreparation.h"

#include <chrono>
#include <thread>
#include <utility>

#include "pipeline/LevelSetup.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

// Short against a frame and against the decode, long enough to leave the
// workers a whole time slice.
constexpr std::chrono::microseconds kIdleWait{250};

}  // namespace

SongPreparation::SongPreparation(platform::RoutineScheduler& scheduler)
    : platform::RoutineOwner(scheduler), analysis_(scheduler) {
  analysis_.addListener([this] { onAnalysed(); });
  analysis_.addFailureListener([this] { onAnalysisFailed(); });
}

SongPreparation::~SongPreparation() {
  // The load routine would otherwise outlive the members its listeners use.
  stopAllRoutines();
  detachFromLoader();
}

void SongPreparation::detachFromLoader() {
  if (loadedId_) MusicHandler::removeListener(std::exchange(loadedId_, 0));
  if (loadFailedId_) MusicHandler::removeFailureListener(std::exchange(loadFailedId_, 0));
}

void SongPreparation::start(std::string path) {
  if (started_) return;
  started_ = true;
  path_ = std::move(path);
  if (!References::src) {
    fail("pipeline: no shared audio source to load the song into");
    return;
  }
  loadedId_ = MusicHandler::addListener([this] { onMusicLoaded(); });
  loadFailedId_ = MusicHandler::addFailureListener([this] { onMusicFailed(); });
  startRoutine(MusicHandler::loadMusic(path_, false, false));
}

float SongPreparation::progress() const {
  if (result_) return 1.0f;
  return analysing_ ? analysis_.PROGRESS : 0.0f;
}

void SongPreparation::fail(std::string reason) {
  if (isDone()) return;
  analysing_ = false;
  detachFromLoader();
  failure_ = PreparationFailure{path_, std::move(reason)};
  platform::Log::write("pipeline: " + path_ + ": " + failure_->reason);
  finished.invoke();
}

void SongPreparation::onMusicFailed() {
  const auto& lost = MusicHandler::lastFailure();
  std::string reason = lost ? lost->reason : "audio: the song could not be loaded";
  // The decoder names the file ("audio: <path>: no such file"); the failure
  // carries the path beside the reason, so it is not repeated inside it.
  const std::string named = path_ + ": ";
  if (const std::size_t at = reason.find(named); at != std::string::npos) reason.erase(at, named.size());
  fail(std::move(reason));
}

void SongPreparation::onMusicLoaded() {
  detachFromLoader();
  const platform::AudioClipPtr clip = References::src ? References::src->clip() : nullptr;
  if (!clip) {
    fail("pipeline: the loaded song left no clip in the audio source");
    return;
  }
  if (clip->frequency() < kMinSampleRate) {
    fail("pipeline: sample rate " + std::to_string(clip->frequency()) + " Hz is below " + std::to_string(kMinSampleRate) +
         " Hz: no whole spectrum frame per second");
    return;
  }
  analysing_ = true;
  analysis_.StartProcessing();
}

void SongPreparation::onAnalysisFailed() {
  if (!analysing_) return;
  const std::string& reason = analysis_.failureReason();
  fail(reason.empty() ? "analysis: the song could not be analysed" : reason);
}

void SongPreparation::onAnalysed() {
  if (!analysing_ || isDone()) return;
  analysing_ = false;
  const platform::AudioSource& source = *References::src;
  const platform::AudioClipPtr clip = source.clip();
  if (!clip) {
    fail("pipeline: the song's clip left the audio source during the analysis");
    return;
  }

  PreparedSong song;
  song.path = path_;
  song.song = FileHandler::songKey(path_);
  song.seconds = clip->length();
  const auto generator = LevelSetup::setLevel(song.level, analysis_.detector->Samples(), source);
  song.samplesPerSecond = generator->samplesPerSecond;
  song.launchGroups = static_cast<int>(generator->launchTimes.size());
  song.stats = LevelStats::of(song.level);

  // Level, version, spectrum and our record as one cache, or the old one left as it was.
  const FileHandler::SaveOutcome saved =
      FileHandler::saveSongCache(path_, *clip, song.level, AudioPreprocessing::scaledFFTSpec);
  if (!saved.saved) {
    fail("storage: could not write the cache in " + FileHandler::songFolderOf(path_) + ": " + saved.reason);
    return;
  }
  result_ = std::move(song);
  finished.invoke();
}

bool SongPreparation::runToEnd(const std::function<void(float)>& onStep) {
  // The scheduler's clock only moves forward, even when it ran other work before.
  const double base = scheduler().now();
  const auto begin = std::chrono::steady_clock::now();
  while (!isDone()) {
    if (scheduler().running() == 0) {
      fail("pipeline: the preparation stopped before it finished");
      break;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    const std::size_t resumed = scheduler().step(base + elapsed.count());
    if (onStep) onStep(progress());
    // Nothing was ready (the decode is still running on its workers): give
    // them the processor instead of spinning on the clock.
    if (resumed == 0) std::this_thread::sleep_for(kIdleWait);
  }
  return succeeded();
}

}  // namespace beatclimb
