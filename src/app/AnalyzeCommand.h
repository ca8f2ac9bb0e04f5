#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace beatclimb {

struct PreparedSong;

// beatclimb analyze: prepares every file as the loading screen would and
// prints one JSON object per song. Returns the exit status: 0 when every song
// went through, 1 otherwise.
class AnalyzeCommand {
 public:
  static int run(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress);

  static std::string toJson(const PreparedSong& song, const std::string& file, long long ms);
};

}  // namespace beatclimb
