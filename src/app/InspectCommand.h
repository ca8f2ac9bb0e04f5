#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace beatclimb {

// beatclimb inspect: reads a song's cache through the game's own read path
// and prints it as one JSON object. Returns 0 when the cached level is
// usable by the game's rule (FileHandler::songCacheStatus), 1 otherwise,
// with the reason in the object and on stderr (the object is printed
// either way).
class InspectCommand {
 public:
  static int run(const CommandLine& line, std::ostream& out, std::ostream& err);
};

}  // namespace beatclimb
