/*
 * Turns the arguments into a CommandLine in one pass, then checks the outcome. The pass stores
 * options, takes the first plain word as the command and later ones as files, and stops early at
 * sandbox, play or menu, keeping the remaining arguments for them. It carries on after a mistake
 * and remembers the first one, because a --help or --version read later still wins. Which options
 * and files a command takes is checked last, as options may stand before the command.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

namespace beatclimb {
namespace {

// More at once than any machine has processors for gains nothing and
// starts a process per song.
constexpr int kMaxJobs = 256;

// The value of "--name VALUE" (taking the next argument) or "--name=VALUE".
std::optional<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
  const std::string& arg = args[i];
  // Callers have matched either the bare name or the name with "=", so a longer argument must be
  // the second form. "--jobs=4" gives "4", and "--jobs=" gives an empty string, which the callers
  // refuse.
  if (arg.size() > name.size()) return arg.substr(name.size() + 1);
  if (i + 1 >= args.size()) return std::nullopt;
  // Moving i on keeps the caller's loop from reading the value again as a word or an option. The
  // value is taken whatever it looks like, even if it starts with '-'.
  return args[++i];
}

std::optional<int> jobCount(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "4x" stops early at the x, an empty text does not parse,
  // and a number too large for int sets ec. "-2" parses but falls below the range.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxJobs) return std::nullopt;
  return value;
}

// Keep this in step with the words parse compares against. A command missing here would let an
// unknown option before it send the whole line to the menu, where it should be reported as
// unknown.
const char* const kCommands[] = {"analyze", "inspect", "profile", "songs", "help", "sandbox", "play", "menu"};

// Whether a command word stands in args from `from` on, before any "--".
bool commandFollows(const std::vector<std::string>& args, std::size_t from) {
  for (std::size_t i = from; i < args.size() && args[i] != "--"; ++i) {
    for (const char* command : kCommands)
      if (args[i] == command) return true;
  }
  return false;
}

CommandLine withError(std::string message) {
  // Starts from a fresh line, so nothing collected before the mistake reaches the caller along
  // with the message.
  CommandLine line;
  line.error = std::move(message);
  return line;
}

}  // namespace

const char* CommandLine::usage() {
  return "usage: beatclimb [menu] [--music DIR]... [--data DIR] [menu options]\n"
         "       beatclimb play [--data DIR] [play options] [FILE]\n"
         "       beatclimb analyze [--data DIR] [--jobs N] [--verbose] FILE|FOLDER...\n"
         "       beatclimb inspect [--data DIR] [--verbose] FILE\n"
         "       beatclimb profile [--data DIR]\n"
         "       beatclimb songs [--music DIR]... [--data DIR] [--verbose]\n"
         "       beatclimb --help | --version\n"
         "options may also stand before the command; -- ends them\n";
}

const char* CommandLine::help() {
  return "beatclimb turns songs into climbing levels.\n"
         "\n"
         "usage: beatclimb [menu] [--music DIR]... [--data DIR] [menu options]\n"
         "       beatclimb play [--data DIR] [play options] [FILE]\n"
         "       beatclimb analyze [--data DIR] [--jobs N] [--verbose] FILE|FOLDER...\n"
         "       beatclimb inspect [--data DIR] [--verbose] FILE\n"
         "       beatclimb profile [--data DIR]\n"
         "       beatclimb songs [--music DIR]... [--data DIR] [--verbose]\n"
         "       beatclimb --help | --version\n"
         "\n"
         "commands:\n"
         "  menu      the game on its main menu, with the songs of the music folders and\n"
         "            the demo songs (also without a command); `beatclimb menu --help`\n"
         "            lists its options\n"
         "  play      the game straight on FILE, or on the demo songs;\n"
         "            `beatclimb play --help` lists its options\n"
         "  analyze   analyse each song, generate its level and cache it; prints one\n"
         "            JSON object per song on stdout, errors on stderr. A folder\n"
         "            stands for the songs in it and below it, as the song list finds\n"
         "            them; those with a usable cache are skipped\n"
         "  inspect   read the cached level of a song and print it as one JSON object;\n"
         "            exit status 1 when the song has no usable cache\n"
         "  profile   print the player's profile (balances, energy, themes, styles) as\n"
         "            one JSON object, null when there is none; exit status 1 when it\n"
         "            cannot be read\n"
         "  songs     list the songs the game finds, as JSON lines: key, file, whether\n"
         "            a usable cache exists, best score\n"
         "\n"
         "options:\n"
         "  --data DIR   the game's data directory (default: $XDG_DATA_HOME/beatclimb\n"
         "               or ~/.local/share/beatclimb)\n"
         "  --jobs N     songs analysed at once, each in a process of its own\n"
         "               (default: the processors this process may use)\n"
         "  --music DIR  a folder to search for songs, instead of the music folder\n"
         "               (xdg-user-dir MUSIC, or ~/Music); may be given again\n"
         "  --verbose    write the game's debug log to stderr\n"
         "  --help       show this help\n"
         "  --version    show the version\n"
         "  --           end of options: what follows are files, even if they start with '-'\n"
         "options may stand before or after the command.\n"
         "\n"
         "exit status: 0 success, 1 a failed song, a song without a usable cache or an\n"
         "             unreadable profile, 2 bad usage\n";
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
    // A lone "-" and an empty argument count as plain words. After "--" everything does, and the
    // first such word is still read as the command if none came before.
    const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!option) {
      if (command) {
        line.files.push_back(arg);
      } else if (arg == "analyze") {
        command = Command::Analyze;
      } else if (arg == "inspect") {
        command = Command::Inspect;
      } else if (arg == "profile") {
        command = Command::Profile;
      } else if (arg == "songs") {
        command = Command::Songs;
      } else if (arg == "help") {
        // value_or keeps an earlier request, so "--version help" shows the version.
        asked = asked.value_or(Command::Help);
        command = Command::Help;
      } else if (arg == "sandbox") {
        command = Command::Sandbox;
        line.sandboxArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        break;
      } else if (arg == "play") {
        command = Command::Play;
        // Everything after the word goes along unread, even "--help" and "--". Options before it
        // have already been stored in line, and a mistake among them is still reported after the
        // loop.
        line.playArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        break;
      } else if (arg == "menu") {
        command = Command::Menu;
        line.menuArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        break;
      } else {
        // asked stays empty here, so the caller gets this error unless --help or --version is also
        // read.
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
      // An empty directory is refused without moving i, so the next round reads it as a plain
      // word. Any complaint that causes is dropped, as failOnce keeps the first message.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        failOnce("--data needs a directory");
      } else {
        line.dataDir = args[++i];
      }
    } else if (arg == "--music" || arg.rfind("--music=", 0) == 0) {
      std::optional<std::string> dir = valueOf(args, i, "--music");
      if (!dir || dir->empty()) {
        failOnce("--music needs a directory");
      } else {
        // Each --music adds a folder, in the order given, whereas a repeated --data or --jobs
        // replaces the earlier value.
        line.musicDirs.push_back(std::move(*dir));
      }
    } else if (arg == "--jobs" || arg.rfind("--jobs=", 0) == 0) {
      const std::optional<std::string> count = valueOf(args, i, "--jobs");
      const std::optional<int> jobs = count ? jobCount(*count) : std::nullopt;
      if (!jobs) {
        failOnce("--jobs needs a number from 1 to " + std::to_string(kMaxJobs));
      } else {
        line.jobs = jobs;
      }
    } else if (arg.rfind("--data=", 0) == 0) {
      if (arg.size() == 7) {
        failOnce("--data needs a directory");
      } else {
        line.dataDir = arg.substr(7);
      }
    } else if (!command && error.empty() && !commandFollows(args, i + 1)) {
      // No command at all: the game on its menu, which the usage line
      // promises the menu's options to ("beatclimb --headless --frames 1").
      // They go to its parser from here on; --help and --version still win.
      for (std::size_t j = i; j < args.size() && args[j] != "--"; ++j) {
        // The scan is needed because the loop ends below and would not reach these. After the word
        // menu itself, a --help is left in menuArgs instead.
        if (args[j] == "--help" || args[j] == "-h") asked = asked.value_or(Command::Help);
        if (args[j] == "--version") asked = asked.value_or(Command::Version);
      }
      command = Command::Menu;
      // Starts at i so that the option not known here is passed on too: "--data D --headless
      // --frames 1" stores D and leaves "--headless", "--frames" and "1" for the menu.
      line.menuArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    } else {
      // Reached when a command has been read or still follows, or after an earlier mistake.
      // "--headless analyze x" ends here, since the option cannot be meant for the menu.
      failOnce("unknown option '" + arg + "'");
    }
  }

  // Comes before the error check, so "--jobs 0 --help" shows the help and not the complaint about
  // the number.
  if (asked) {
    line.command = *asked;
    return line;
  }
  if (!error.empty()) return withError(std::move(error));
  line.command = command.value_or(Command::Menu);  // no command: the game, on its main menu
  if (line.command == Command::Sandbox || line.command == Command::Play) return line;
  if (line.command == Command::Menu) {
    if (line.jobs) return withError("--jobs is for analyze");
    if (!line.files.empty()) return withError("the menu takes no FILE (play takes one)");
    return line;
  }
  if (line.jobs && line.command != Command::Analyze) return withError("--jobs is for analyze");
  if (line.command == Command::Profile) return line.files.empty() ? line : withError("profile: takes no FILE");
  if (line.command == Command::Songs) {
    if (!line.files.empty()) return withError("songs: takes no FILE");
    return line;
  }
  if (!line.musicDirs.empty()) return withError("--music is for songs and the menu");
  // Only Analyze and Inspect get this far, which is why two names are enough: the other commands
  // have returned above, the word help sets asked, and an unknown word sets error. A new command
  // needs its own checks before this point.
  const char* name = line.command == Command::Analyze ? "analyze" : "inspect";
  if (line.files.empty()) return withError(std::string(name) + ": missing FILE");
  if (line.command == Command::Inspect && line.files.size() > 1) return withError("inspect: takes one FILE");
  return line;
}

}  // namespace beatclimb
