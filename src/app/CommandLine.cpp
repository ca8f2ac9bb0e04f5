#include "app/CommandLine.h"

#include <cstddef>
#include <optional>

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
         "       beatclimb --help | --version\n"
         "options may also stand before the command; -- ends them\n";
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
         "  --           end of options: what follows are files, even if they start with '-'\n"
         "options may stand before or after the command.\n"
         "\n"
         "exit status: 0 success, 1 a song failed or has no cache, 2 bad usage\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine line;
  std::optional<Command> command;
  std::optional<Command> asked;  // --help or --version, the first one given
  std::string error;             // the first thing wrong, unless --help or --version
  const auto failOnce = [&](std::string message) {
    if (error.empty()) error = std::move(message);
  };

  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!option) {
      if (command) {
        line.files.push_back(arg);
      } else if (arg == "analyze") {
        command = Command::Analyze;
      } else if (arg == "inspect") {
        command = Command::Inspect;
      } else if (arg == "help") {
        asked = asked.value_or(Command::Help);
        command = Command::Help;
      } else if (arg == "sandbox") {
        command = Command::Sandbox;
        line.sandboxArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        break;
      } else {
        failOnce("unknown command '" + arg + "'");
        command = Command::Help;  // what follows is not checked against a command
      }
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      asked = asked.value_or(Command::Help);
    } else if (arg == "--version") {
      asked = asked.value_or(Command::Version);
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--data") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        failOnce("--data needs a directory");
      } else {
        line.dataDir = args[++i];
      }
    } else if (arg.rfind("--data=", 0) == 0) {
      if (arg.size() == 7) {
        failOnce("--data needs a directory");
      } else {
        line.dataDir = arg.substr(7);
      }
    } else {
      failOnce("unknown option '" + arg + "'");
    }
  }

  if (asked) {
    line.command = *asked;
    return line;
  }
  if (!error.empty()) return withError(std::move(error));
  if (!command) return withError("missing command");
  line.command = *command;
  if (line.command == Command::Sandbox) return line;
  const char* name = line.command == Command::Analyze ? "analyze" : "inspect";
  if (line.files.empty()) return withError(std::string(name) + ": missing FILE");
  if (line.command == Command::Inspect && line.files.size() > 1) return withError("inspect: takes one FILE");
  return line;
}

}  // namespace beatclimb
