#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace beatclimb {

// beatclimb profile: prints the player's profile as one JSON object (null
// when there is none) and changes nothing, not even the folders. Returns 0,
// or 1 when a profile file is there but cannot be read, with the reason on
// stderr.
class ProfileCommand {
 public:
  static int run(const CommandLine& line, std::ostream& out, std::ostream& err);
};

}  // namespace beatclimb
