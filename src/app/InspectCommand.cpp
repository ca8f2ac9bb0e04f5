/*
 * Asks first for the cached version and the usability verdict, then reads the level, spectrum and
 * best score if the song folder exists, and prints the lot as one JSON object. Whatever could not
 * be read stays an empty optional and is printed as null. The verdict alone decides the exit code,
 * so figures may appear for a level that is not usable.
 */
#include "app/InspectCommand.h"

#include <filesystem>
#include <system_error>

#include "app/DisplayText.h"
#include "app/JsonObjectWriter.h"
#include "levelgen/Level.h"
#include "pipeline/LevelStats.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "storage/FileHandler.h"

namespace beatclimb {

// line.files must hold at least one entry, because front() on an empty vector is undefined. Only
// the first entry is read.
int InspectCommand::run(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string& file = line.files.front();
  // The per-song readers work on the current song, as after a load.
  References::currentSong = MusicHandler::songName(file);

  const float version = FileHandler::GetLevelVersion(file);
  // The game's own rule; without a clip the song's length is not compared.
  const SongCacheStatus status = FileHandler::songCacheStatus(file, nullptr);
  const bool usable = status.usable;

  // The game's readers create the song folder when it is missing; looking at
  // a song that was never cached should leave no trace.
  std::error_code ec;
  const bool haveFolder = std::filesystem::is_directory(FileHandler::songFolder(), ec);

  std::optional<LevelStats> stats;
  std::optional<int> levelSize;
  std::optional<std::size_t> spectrumFrames;
  std::optional<int> bestScore;
  // Each reader is asked on its own, so a missing level does not hide a spectrum or a score that
  // can still be read.
  if (haveFolder) {
    if (const auto data = FileHandler::loadLevel()) {
      Level level;
      level.easteregg = data->easteregg;
      level.levelSize = data->levelSize;
      level.spectralFluxSamples = data->spectralFluxSamples;
      level.subLevels = data->subLevels;
      level.maxCollectableGems = data->maxCollectableGems;
      stats = LevelStats::of(level);
      levelSize = level.levelSize;
    }
    if (const auto spectrum = FileHandler::getCurrentSpectrumData()) spectrumFrames = spectrum->size();
    if (const auto score = FileHandler::LoadLevelScore()) bestScore = score->distance;
  }

  JsonObjectWriter json;
  json.string("song", FileHandler::songKey(file));
  // -1 is taken as "no version" and becomes null, so a script does not mistake it for a real one.
  if (version == -1.0f) {
    json.null("version");
  } else {
    json.number("version", version);
  }
  json.boolean("usable", usable);
  if (usable) {
    json.null("reason");
  } else {
    json.string("reason", status.reason);
  }
  // Keeps the key in the object even without a value, so the set of members is the same for each
  // song.
  const auto optionalInt = [&json](const char* key, std::optional<long long> value) {
    if (value) {
      json.integer(key, *value);
    } else {
      json.null(key);
    }
  };
  optionalInt("levelSize", levelSize);
  optionalInt("frames", stats ? std::optional<long long>(stats->frames) : std::nullopt);
  optionalInt("subLevels", stats ? std::optional<long long>(stats->subLevels) : std::nullopt);
  optionalInt("obstacles", stats ? std::optional<long long>(stats->obstacles) : std::nullopt);
  optionalInt("pads", stats ? std::optional<long long>(stats->pads) : std::nullopt);
  optionalInt("gems", stats ? std::optional<long long>(stats->gems) : std::nullopt);
  optionalInt("spectrumFrames", spectrumFrames ? std::optional<long long>(*spectrumFrames) : std::nullopt);
  optionalInt("bestScore", bestScore);
  // Flushed before the message below, so the object is handed on before the reason goes to stderr.
  out << json.str() << "\n" << std::flush;
  if (!usable) {
    err << "beatclimb: " << displayText(file) << ": no usable cached level: " << displayText(status.reason) << "\n";
  }
  return usable ? 0 : 1;
}

}  // namespace beatclimb
