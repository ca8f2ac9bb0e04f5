/*
 * Prepares songs, printing a JSON line for each success and a reason for each failure. run makes
 * sure the data directory exists, then either analyses a single file in this process or hands the
 * songs to AnalyzeBatch, whose children are started with one file each. analyseHere works through
 * References, which is process-wide, so it puts the previous audio source back before it returns.
 */
#include "app/AnalyzeCommand.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/AnalyzeBatch.h"
#include "app/DisplayText.h"
#include "app/JsonObjectWriter.h"
#include "app/ProgressDisplay.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "pipeline/SongPreparation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataPath.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SystemInfo.h"
#include "storage/SystemError.h"

namespace beatclimb {

std::string AnalyzeCommand::toJson(const PreparedSong& song, const std::string& file, long long ms) {
  const LevelStats& s = song.stats;
  return JsonObjectWriter()
      .string("song", song.song)
      .string("file", file)
      .number("seconds", song.seconds)
      .integer("frames", s.frames)
      .integer("samplesPerSecond", song.samplesPerSecond)
      .integer("subLevels", s.subLevels)
      .integer("obstacles", s.obstacles)
      .integer("deadly", s.deadly)
      .integer("launchGroups", song.launchGroups)
      .integer("pads", s.pads)
      .integer("gems", s.gems)
      .integer("noteGems", s.noteGems)
      .integer("levitationFrames", s.levitationFrames)
      .integers("peaks", s.peaks)
      .integer("ms", ms)
      .str();
}

int AnalyzeCommand::run(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress) {
  const std::string dataDir = platform::DataPath::persistentDataPath();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    err << "beatclimb: " << displayText(dataDir)
        << ": cannot create the data directory: " << SystemError::reason(ec.value()) << "\n";
    return 1;
  }

  // One named file is analysed here; that is also what each child of a batch runs.
  if (line.files.size() == 1 && !std::filesystem::is_directory(line.files.front(), ec)) {
    // A path that does not exist comes here too, since is_directory answers false for it, and goes
    // to the preparation like any other file.
    return analyseHere(line.files, out, err, showProgress);
  }
  AnalyzeBatch::Options options;
  options.dataDir = std::filesystem::absolute(dataDir, ec).string();
  // A failed absolute() returns an empty path, so the directory as given takes its place; the
  // children receive it as their --data.
  if (ec) options.dataDir = dataDir;
  options.processors = platform::usableProcessors();
  // With 8 processors and no --jobs, 20 songs run 8 at once with one processor each, while 3 songs
  // run together and are told of 3 each, as AnalyzeBatch rounds the share up.
  options.jobs = line.jobs.value_or(static_cast<int>(options.processors));
  options.verbose = line.verbose;
  options.showProgress = showProgress;
  return AnalyzeBatch::run(AnalyzeBatch::songsOf(line.files, err), options, out, err);
}

int AnalyzeCommand::analyseHere(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
                                bool showProgress) {
  std::error_code ec;
  // The music player object of the game: one audio source for every song.
  platform::AudioSource musicPlayer;
  platform::AudioSource* const previousSource = References::src;
  References::src = &musicPlayer;
  MusicHandler handler;

  // The game loads songs by absolute path from its song list.
  std::vector<std::string> paths;
  for (const std::string& file : files) {
    // paths keeps the order of files, so one index serves both below: the absolute path is what
    // gets loaded, the name as given is what gets printed.
    paths.push_back(std::filesystem::absolute(file, ec).string());
    if (ec) paths.back() = file;
  }
  References::songs = paths;

  platform::RoutineScheduler scheduler;
  ProgressDisplay progress(err, showProgress);
  const int count = static_cast<int>(paths.size());
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& file = files[static_cast<std::size_t>(i)];
    const auto begin = std::chrono::steady_clock::now();
    SongPreparation preparation(scheduler);
    preparation.start(paths[static_cast<std::size_t>(i)]);
    const std::string name = MusicHandler::songName(file);
    preparation.runToEnd([&](float p) { progress.show(i + 1, count, name, p); });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    progress.clear();

    if (preparation.succeeded()) {
      out << toJson(*preparation.result(), file, ms.count()) << "\n" << std::flush;
    } else {
      // As a batch child, this process must explain its own failure: AnalyzeBatch accepts exit
      // status 1 as explained only when something was written to err, and counts a song as done
      // only when out has text and the status is 0.
      ++failures;
      err << "beatclimb: " << displayText(file) << ": " << displayText(preparation.failure()->reason) << "\n"
          << std::flush;
    }
  }

  // The clip stays in the loader's static state; the source must not dangle.
  References::src = previousSource;
  return failures == 0 ? 0 : 1;
}

}  // namespace beatclimb
