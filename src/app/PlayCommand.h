#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"

namespace beatclimb {

// `beatclimb play [options] [FILE]`: the game, on FILE or on the demo songs.
class PlayCommand {
 public:
  static const char* usage();
  // args: what follows "play". nullopt with *error set when they are wrong.
  static std::optional<PlayOptions> parse(const std::vector<std::string>& args, std::string* error);
  // parse, then the session; demoSongs is the list offered without a FILE.
  // Exit status: 0, 1 (no display, a song that cannot be played, a file that
  // cannot be written or read), 2 bad usage.
  static int main(const std::vector<std::string>& args, const std::vector<std::string>& demoSongs, std::ostream& out,
                  std::ostream& err);
};

}  // namespace beatclimb
