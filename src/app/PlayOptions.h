#pragma once

#include <cstdint>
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
  // The main menu's own start also searches music folders (musicFolders, or
  // the user's music folder when there are none) after those songs.
  bool searchMusic = false;
  std::vector<std::string> musicFolders;
  // The song the menu shows at its start instead of one picked at random.
  std::string showAtStart;
  // The seed of the menu's random song picks (--seed); without one, a fixed
  // seed headless (a run is reproducible) and entropy for a player.
  std::optional<std::uint32_t> menuSeed;
  // For the player, on the menu's first visit (a settings file kept aside).
  std::vector<std::string> notices;
  // `play` starts the first song at once, in a window too; the menu command
  // leaves starting a song to the player.
  bool autoStart = true;
  bool fullScreen = false;  // the window opens full screen (the player's setting)
  // Headless, draw every frame as a window does (the menu's screenshots and
  // timings), not only the frames before the game's screenshots.
  bool drawEveryFrame = false;
};

}  // namespace beatclimb
