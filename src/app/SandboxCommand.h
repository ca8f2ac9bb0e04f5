#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace beatclimb {

// `beatclimb sandbox [--headless] [--frames N] [--screenshot FILE]`: the
// runtime's test scene, for people working on the runtime. Not in the main
// --help: players have no use for it.
class SandboxCommand {
 public:
  struct Options {
    bool headless = false;   // offscreen video, null audio output, simulated clock
    int frames = 0;          // stop after this many frames; 0: until the window is closed
    std::string screenshot;  // write the last frame here as a PNG
    bool verbose = false;    // the debug log to stderr
    bool help = false;
  };

  static const char* usage();
  // args: what follows "sandbox". nullopt with *error set when they are wrong.
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string* error);
  // Exit status: 0, 1 when the screenshot could not be written or there is
  // no display for the window (without --headless); one line on err says why.
  static int run(const Options& options, std::ostream& err);
  // parse + run, as main() calls it; 2 for bad usage.
  static int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace beatclimb
