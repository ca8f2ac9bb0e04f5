#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beatclimb {

// What a `beatclimb menu` run measured (--summary).
struct MenuSummary {
  std::size_t songs = 0;
  // From the process's start to the end of the first frame in which the
  // menu was interactive with its first rows drawn.
  std::optional<double> readyMs;
  // From the process's start until the folder walk was complete and every
  // song found was in the list.
  std::optional<double> listedMs;
  // The 99th percentile of the game's own work per frame (drawing apart),
  // and of the drawing, over the frames after the first while the list
  // filled, and over kMeasuredFrames of them at least.
  double frameMsP99 = 0;
  double drawMsP99 = 0;
  // The first frame's work and drawing together: the one-off work of the
  // menu's start (the profile, the first rows, the fonts' first glyphs).
  std::optional<double> firstFrameMs;
  // From the end of the frame in which the menu picked its first song to
  // the end of the first frame in which that song played.
  std::optional<double> previewMs;
  long long frames = 0;

  // Enough frames for a 99th percentile that is not simply the slowest one.
  static constexpr long long kMeasuredFrames = 120;

  // The frames the percentiles cover, first and last (numbered from 1):
  // from the second to the one that completed the list (all of them when it
  // never was), and kMeasuredFrames at least when the run has them.
  static std::pair<long long, long long> measuredFrames(std::optional<long long> listedFrame, long long frames);

  std::string toJson() const;
};

// `beatclimb menu [options] [FILE]...`, and `beatclimb` alone: the game on
// its main menu, with the songs of the music folders and the demo songs.
class MenuCommand {
 public:
  struct Options {
    std::vector<std::string> musicDirs;  // --music DIR, repeatable; none: the user's music folder
    std::optional<std::string> dataDir;
    bool headless = false;
    int frames = 0;  // headless without --frames: until the list is complete, and one second more
    bool summary = false;
    std::vector<std::pair<long long, std::string>> screenshots;  // --screenshot FRAME=FILE
    std::optional<std::uint32_t> seed;  // --seed N: the menu's random song picks
    // Songs to list first, the first of them shown (a file opened with the
    // game from the desktop, or dropped on its launcher).
    std::vector<std::string> files;
    bool verbose = false;
    bool help = false;
  };

  static const char* usage();
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string* error);
  // Exit status: 0, 1 (no display, a FILE that is not there, a screenshot
  // that could not be written), 2 bad usage.
  static int main(const std::vector<std::string>& args, const std::vector<std::string>& demoSongs, std::ostream& out,
                  std::ostream& err);
};

}  // namespace beatclimb
