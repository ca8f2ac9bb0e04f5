#include "app/SongsCommand.h"

#include <chrono>
#include <limits>
#include <thread>

#include "app/DemoSongs.h"
#include "app/JsonObjectWriter.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

// How long to wait for more of the walk when the found songs are all taken.
constexpr std::chrono::milliseconds kWalkWait{1};

}  // namespace

SongLibrarySources SongsCommand::sources(const CommandLine& line) {
  SongLibrarySources sources;
  if (!line.musicDirs.empty()) sources.musicFolders = line.musicDirs;
  sources.alwaysListed = DemoSongs::demoSongPaths();
  return sources;
}

int SongsCommand::run(const CommandLine& line, std::ostream& out) {
  SongLibrary library(sources(line));
  library.start();
  // No frame to keep: take everything as it comes.
  while (!library.complete()) {
    if (library.poll(std::numeric_limits<std::size_t>::max()) == 0 && !library.complete()) {
      std::this_thread::sleep_for(kWalkWait);
    }
  }
  for (const std::string& file : library.songs()) {
    JsonObjectWriter json;
    // The menu's quick check, as its rows show it: the whole rule reads every
    // cached spectrum through (about 20 MB a song), which analyze and inspect
    // still do before they trust a cache.
    json.string("song", FileHandler::songKey(file))
        .string("file", file)
        .boolean("cached", FileHandler::quickSongCacheStatus(file).usable);
    if (const std::optional<int> best = FileHandler::bestScoreOf(file)) {
      json.integer("bestScore", *best);
    } else {
      json.null("bestScore");
    }
    out << json.str() << "\n";
  }
  out << std::flush;
  return 0;
}

}  // namespace beatclimb
