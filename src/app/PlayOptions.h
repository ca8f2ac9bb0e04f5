#pragma once

#include <optional>
#include <string>
#include <vector>

namespace beatclimb {

// A PNG of the game scene's frame at a song time (--screenshot SECONDS=FILE).
struct ScreenshotRequest {
  float seconds = 0;  // music clock
  std::string path;
};

// How `beatclimb play` runs: its command line, parsed.
struct PlayOptions {
  std::optional<std::string> file;     // the song to play; without one, the demo songs
  std::optional<std::string> dataDir;  // --data DIR
  bool verbose = false;
  bool headless = false;   // no window, no sound card, the simulated clock, as fast as it goes
  int frames = 0;          // stop after this many frames; 0: at the end of the run (headless) or on quit
  std::vector<ScreenshotRequest> screenshots;
  bool summary = false;    // print the run's figures as JSON on stdout at its end
  bool autopilot = false;  // the game plays itself
  std::string recordInput;  // write every input with its frame here
  std::string replayInput;  // feed a recording back (the autopilot does not act then)
  bool help = false;

  // The song list the first scene offers: the file given (as an absolute
  // path), else the demo songs.
  std::vector<std::string> songs;
};

}  // namespace beatclimb
