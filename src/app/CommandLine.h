#pragma once

#include <optional>
#include <string>
#include <vector>

namespace beatclimb {

// The parsed arguments of the beatclimb executable.
struct CommandLine {
  enum class Command { Help, Version, Analyze, Inspect };

  Command command = Command::Help;
  std::optional<std::string> dataDir;  // --data DIR
  bool verbose = false;                // --verbose
  std::vector<std::string> files;

  // Empty when argv is a valid command line; otherwise what is wrong with it,
  // to be shown above the usage text.
  std::string error;

  static CommandLine parse(const std::vector<std::string>& args);  // args without the program name
  static const char* usage();
  static const char* help();
};

}  // namespace beatclimb
