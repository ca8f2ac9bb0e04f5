#pragma once

#include <ostream>

#include "app/CommandLine.h"
#include "menu/SongLibrary.h"

namespace beatclimb {

// beatclimb songs: the song list the menu shows, one JSON object per song in
// the list's order: its key, its file, whether a usable cache exists (the
// menu's quick check, as the song list shows it) and its best score (null
// without a score file). Creates nothing in the data folder.
class SongsCommand {
 public:
  // Where this executable looks for songs: the --music folders, or the
  // user's music folder; and the demo songs. The menu uses the same.
  static SongLibrarySources sources(const CommandLine& line);

  static int run(const CommandLine& line, std::ostream& out);
};

}  // namespace beatclimb
