#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace beatclimb {

// One song of a batch: a file named on the command line, or one that a
// folder's search found.
struct BatchSong {
  std::string file;  // as it is shown and handed on: as given, or the search's absolute path
  bool fromFolder = false;
};

// beatclimb analyze over many songs: a library prepared ahead of time.
//
// The analysis keeps process-wide state (the music loader, the shared audio
// source, the spectrum list), so songs are analysed in child processes of
// this same executable, one song each ("analyze --data DIR -- FILE"), up to
// `jobs` at once. A child that crashes or is killed (the system ends a
// process that runs out of memory with SIGKILL) costs only its own song,
// and is reported for it.
//
// Songs a folder search found are skipped when their cache is usable (the
// whole rule), with a line {"song":..,"file":..,"skipped":true}; files named
// one by one are always analysed, as the user asked for them. Results are
// printed in the order the songs finish: each child's JSON line on stdout,
// its error lines on stderr. On a terminal a status line shows the songs
// done, failed, skipped and left; a summary line always ends stderr.
class AnalyzeBatch {
 public:
  struct Options {
    std::string executable = "/proc/self/exe";  // the program that analyses one song
    std::string dataDir;
    int jobs = 1;
    // The processors this process may use, shared out among the jobs: each
    // child sizes its decode and analysis threads to its share.
    unsigned processors = 1;
    bool verbose = false;
    bool showProgress = false;
  };

  // Folders stand for the songs their search finds (searchm, in its order);
  // other arguments are files. A song is listed once, the first time.
  static std::vector<BatchSong> songsOf(const std::vector<std::string>& args, std::ostream& err);

  // Returns the exit status: 0 when no song failed, 1 otherwise.
  static int run(const std::vector<BatchSong>& songs, const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace beatclimb
