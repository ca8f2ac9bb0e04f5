#include "app/CommandLine.h"

#include <string_view>

namespace beatclimb {
namespace {

CommandLine withError(std::string message) {
  CommandLine line;
  line.error = std::move(message);
  return line;
}

}  // namespace

const char* CommandLine::usage() {
  return "usage: beatclimb analyze [--data DIR] [--verbose] FILE...\n"
         "       beatclimb inspect [--data DIR] [--verbose] FILE\n"
         "       beatclimb --help | --version\n";
}

const char* CommandLine::help() {
  return "beatclimb turns songs into climbing levels.\n"
         "\n"
         "usage: beatclimb analyze [--data DIR] [--verbose] FILE...\n"
         "       beatclimb inspect [--data DIR] [--verbose] FILE\n"
         "       beatclimb --help | --version\n"
         "\n"
         "commands:\n"
         "  analyze   analyse each song, generate its level and cache it; prints one\n"
         "            JSON object per song on stdout, errors on stderr\n"
         "  inspect   read the cached level of a song and print it as one JSON object;\n"
         "            exit status 1 when the song has no usable cache\n"
         "\n"
         "options:\n"
         "  --data DIR   the game's data directory (default: $XDG_DATA_HOME/beatclimb\n"
         "               or ~/.local/share/beatclimb)\n"
         "  --verbose    write the game's debug log to stderr\n"
         "  --help       show this help\n"
         "  --version    show the version\n"
         "\n"
         "exit status: 0 success, 1 a song failed or has no cache, 2 bad usage\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  if (args.empty()) return withError("missing command");

  CommandLine line;
  const std::string_view first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    line.command = Command::Help;
    return line;
  }
  if (first == "--version") {
    line.command = Command::Version;
    return line;
  }
  if (first == "analyze") {
    line.command = Command::Analyze;
  } else if (first == "inspect") {
    line.command = Command::Inspect;
  } else if (!first.empty() && first[0] == '-') {
    return withError("unknown option '" + args[0] + "'");
  } else {
    return withError("unknown command '" + args[0] + "'");
  }

  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      line.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      CommandLine help;
      help.command = Command::Help;
      return help;
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--data") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return withError("--data needs a directory");
      line.dataDir = args[++i];
    } else if (arg.rfind("--data=", 0) == 0) {
      if (arg.size() == 7) return withError("--data needs a directory");
      line.dataDir = arg.substr(7);
    } else {
      return withError("unknown option '" + arg + "'");
    }
  }

  if (line.files.empty()) return withError(std::string(first) + ": missing FILE");
  if (line.command == Command::Inspect && line.files.size() > 1) return withError("inspect: takes one FILE");
  return line;
}

}  // namespace beatclimb
