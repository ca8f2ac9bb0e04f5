#pragma once

#include <optional>
#include <string>
#include <vector>

namespace beatclimb {

// The parsed arguments of the beatclimb executable. Options may stand before
// or after the command; --help and --version win wherever they stand; "--"
// ends the options, so that a file may start with '-'.
struct CommandLine {
  enum class Command { Help, Version, Analyze, Inspect, Profile, Songs, Sandbox, Play, Menu };

  Command command = Command::Help;
  std::optional<std::string> dataDir;  // --data DIR
  bool verbose = false;                // --verbose
  std::vector<std::string> musicDirs;  // --music DIR, repeatable: the folders searched for songs
  std::optional<int> jobs;             // --jobs N: songs analysed at once
  std::vector<std::string> files;  // analyze: files and folders
  // Sandbox: everything after the word "sandbox", for its own parser (it has
  // options of its own, and its own --help).
  std::vector<std::string> sandboxArgs;
  // Play: everything after the word "play", for the game's own parser.
  std::vector<std::string> playArgs;
  // Menu (also what no command at all means): everything after the word
  // "menu", for the menu's own parser; without a command, everything from
  // the first option that is not the game's own ("--headless") on.
  std::vector<std::string> menuArgs;

  // Empty when argv is a valid command line; otherwise what is wrong with it,
  // to be shown above the usage text.
  std::string error;

  static CommandLine parse(const std::vector<std::string>& args);  // args without the program name
  static const char* usage();
  static const char* help();
};

}  // namespace beatclimb
