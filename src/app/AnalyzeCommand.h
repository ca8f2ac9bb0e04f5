#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace beatclimb {

struct PreparedSong;

// beatclimb analyze: prepares every song as the loading screen would and
// prints one JSON object per song. One named file is analysed in this
// process; several, or a folder, go to AnalyzeBatch (a child process per
// song, --jobs at once). Returns the exit status: 0 when every song went
// through, 1 otherwise.
class AnalyzeCommand {
 public:
  static int run(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress);

  static std::string toJson(const PreparedSong& song, const std::string& file, long long ms);

 private:
  static int analyseHere(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
                         bool showProgress);
};

}  // namespace beatclimb
