/*
 * Turns the arguments after `play` into a PlayOptions and runs one PlaySession with it. main hands
 * the arguments to parse, which changes nothing but its own result and the error text, and then
 * fills in what the command line does not hold: the song list, the full screen flag and any notice
 * from loading the settings. The session copies the options and uses them in its constructor, so
 * they have to be complete before it is built.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/DisplayText.h"
#include "app/PlaySession.h"
#include "menu/Settings.h"
#include "menu/SettingsFile.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

namespace beatclimb {
namespace {

constexpr int kUsageError = 2;

// The whole text has to be one number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and is refused. Empty text and a value too large for int come back
// as an error in ec.
std::optional<int> positiveInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
  return value;
}

std::optional<float> songTime(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads "inf" and "nan" as floats, and nan < 0 is false, so the isfinite test is what
  // keeps nan out.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

const char* PlayCommand::usage() {
  return "usage: beatclimb play [--data DIR] [--headless] [--frames N] [--screenshot SECONDS=FILE]...\n"
         "                      [--summary] [--autopilot] [--record-input FILE] [--replay-input FILE]\n"
         "                      [--verbose] [FILE]\n"
         "  FILE                 the song to play (default: the demo songs)\n"
         "  --data DIR           the game's data directory (its caches and the profile)\n"
         "  --headless           no window and no sound card, on a simulated clock, as fast as it goes;\n"
         "                       starts the song at once and stops at the end of the run\n"
         "  --frames N           stop after N frames\n"
         "  --screenshot S=FILE  write the game's frame at S seconds of the song as a PNG (repeatable)\n"
         "  --summary            at the end of a run, print its figures as one JSON object on stdout\n"
         "  --autopilot          the game plays itself\n"
         "  --record-input FILE  write every input of the run, with its frame, to FILE\n"
         "  --replay-input FILE  play a recording back instead of taking input\n"
         "  --verbose            write the game's debug log to stderr\n"
         "Esc pauses and resumes, F11 toggles full screen.\n";
}

std::optional<PlayOptions> PlayCommand::parse(const std::vector<std::string>& args, std::string* error) {
  PlayOptions options;
  // Writes *error unchecked, so the caller has to pass a real string.
  auto fail = [&](std::string message) {
    *error = "play: " + std::move(message);
    return std::nullopt;
  };
  // The argument after an option, which must not be empty.
  auto value = [&](std::size_t& i) -> std::optional<std::string> {
    // i is a reference: on success it moves onto the value, so the loop's own ++i carries on
    // behind it.
    if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
    return args[++i];
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" or an empty argument counts as FILE too, and the size test guards arg[0]. After
    // "--" a name such as "-song.ogg" also ends up here.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (options.file) return fail("takes one FILE, not '" + arg + "' as well");
      options.file = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a wrong argument further along still ends in an error instead of the
      // help text.
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--autopilot") {
      options.autopilot = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--data") {
      auto dir = value(i);
      if (!dir) return fail("--data needs a directory");
      options.dataDir = *dir;
    } else if (arg == "--frames") {
      auto text = value(i);
      if (!text) return fail("--frames needs a number");
      std::optional<int> n = positiveInteger(*text);
      if (!n) return fail("--frames needs a whole number above 0, not '" + *text + "'");
      options.frames = *n;
    } else if (arg == "--screenshot") {
      auto text = value(i);
      // Splits at the first "=": "12.5=a=b.png" gives eq 4, the time 12.5 and the file "a=b.png".
      // "12.5=" is refused because eq + 1 reaches its size, 5.
      const std::size_t eq = text ? text->find('=') : std::string::npos;
      if (!text || eq == std::string::npos || eq + 1 >= text->size()) {
        return fail("--screenshot needs SECONDS=FILE, the song time and the PNG to write");
      }
      std::optional<float> at = songTime(text->substr(0, eq));
      if (!at) return fail("--screenshot needs a song time of 0 seconds or more, not '" + text->substr(0, eq) + "'");
      options.screenshots.push_back({*at, text->substr(eq + 1)});
    } else if (arg == "--record-input") {
      auto path = value(i);
      if (!path) return fail("--record-input needs a file");
      options.recordInput = *path;
    } else if (arg == "--replay-input") {
      auto path = value(i);
      if (!path) return fail("--replay-input needs a file");
      options.replayInput = *path;
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }
  return options;
}

int PlayCommand::main(const std::vector<std::string>& args, const std::vector<std::string>& demoSongs,
                      std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<PlayOptions> options = parse(args, &error);
  if (!options) {
    err << "beatclimb: " << error << "\n" << usage();
    return kUsageError;
  }
  if (options->help) {
    out << usage();
    return 0;
  }
  // Set ahead of the settings load and the session, so both run with the chosen directory in
  // place.
  if (options->dataDir) platform::DataPath::setPersistentDataPath(*options->dataDir);
  if (options->verbose) platform::Log::toStderr();

  if (options->file) {
    std::error_code ec;
    // With ec this does not throw; a directory gives false just as a missing file does.
    if (!std::filesystem::is_regular_file(*options->file, ec)) {
      err << "beatclimb: " << displayText(*options->file) << ": no such song file\n";
      return 1;
    }
    // The song list holds absolute paths, as the game's song search makes them.
    const std::filesystem::path absolute = std::filesystem::absolute(*options->file, ec);
    // When no absolute path can be made, the name is used as it was given.
    options->songs = {ec ? *options->file : absolute.string()};
  } else {
    options->songs = demoSongs;
  }
  if (options->songs.empty()) {
    err << "beatclimb: play: no song to play: give a FILE (the demo songs were not found)\n";
    return 1;
  }
  // The player's own settings count for a game started straight on a song too.
  const SettingsFile::Loaded settings = SettingsFile::load();
  // The session's game scene reads Settings::current() when it is built, so the loaded values go
  // in first.
  Settings::current() = settings.settings;
  options->fullScreen = settings.settings.fullScreen && !options->headless;
  if (settings.notice) options->notices.push_back(*settings.notice);

  PlaySession session(*options);
  return session.run(out, err);
}

}  // namespace beatclimb
