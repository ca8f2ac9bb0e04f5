#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/AudioPreprocessing.h"
#include "levelgen/Level.h"
#include "pipeline/LevelStats.h"
#include "platform/core/ListenerList.h"
#include "platform/core/RoutineOwner.h"

namespace beatclimb {

// A song that went all the way through: loaded, analysed, generated, cached.
struct PreparedSong {
  std::string path;
  std::string song;           // the song key of its cache folder
  float seconds = 0;          // clip length
  int samplesPerSecond = 0;   // spectrum frames per second, as the generator saw it
  int launchGroups = 0;
  Level level;
  LevelStats stats;
};

struct PreparationFailure {
  std::string path;
  std::string reason;
};

// The loading screen's road for one song, without scenes, progress bar or
// frame pacing: load it into the shared audio source (not playing), analyse
// it, generate the level with the game's seed and write level, version and
// spectrum into the song's cache folder as one cache (FileHandler::
// saveSongCache: whole or not at all, and nothing rewritten when another
// process cached the same song meanwhile). The routines run on the given
// scheduler, which the caller steps (runToEnd steps it as fast as it can).
//
// Needs References::src. The music loader's lists are process-wide, so run one
// preparation at a time.
class SongPreparation : public platform::RoutineOwner {
 public:
  // Below this rate a second of music holds no whole spectrum frame: the
  // generator cannot cut the song into seconds and would cache an empty level
  // that the game cannot play. (A clip shorter than one frame is refused by
  // the analysis itself.)
  static constexpr int kMinSampleRate = 1024;  // Hz

  explicit SongPreparation(platform::RoutineScheduler& scheduler = platform::RoutineScheduler::main());
  ~SongPreparation() override;

  // Starts the load; once per object.
  void start(std::string path);

  bool isDone() const { return result_.has_value() || failure_.has_value(); }
  bool succeeded() const { return result_.has_value(); }
  const std::optional<PreparedSong>& result() const { return result_; }
  const std::optional<PreparationFailure>& failure() const { return failure_; }
  float progress() const;  // 0 while loading, the analysis progress, 1 when done

  // Steps the scheduler until the preparation is done, calling onStep after
  // each frame. Fails instead of spinning when no routine is left to finish it.
  bool runToEnd(const std::function<void(float progress)>& onStep = {});

  // Called once when the preparation succeeds or fails.
  platform::ListenerList finished;

 private:
  void onMusicLoaded();
  void onMusicFailed();
  void onAnalysed();
  void onAnalysisFailed();
  void fail(std::string reason);
  void detachFromLoader();

  std::string path_;
  AudioPreprocessing analysis_;
  bool started_ = false;
  bool analysing_ = false;
  platform::ListenerId loadedId_ = 0;
  platform::ListenerId loadFailedId_ = 0;
  std::optional<PreparedSong> result_;
  std::optional<PreparationFailure> failure_;
};

}  // namespace beatclimb
