#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AnalyzeCommand.h"
#include "app/CommandLine.h"
#include "app/DemoSongs.h"
#include "app/InspectCommand.h"
#include "app/MenuCommand.h"
#include "app/PlayCommand.h"
#include "app/ProfileCommand.h"
#include "app/SandboxCommand.h"
#include "app/SongsCommand.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/StderrCapture.h"
#include "platform/ui/FontLibrary.h"

namespace {

constexpr int kUsageError = 2;

// The commands that draw use the game's own copy of its font, which an
// installed game brings with it. A game that can open no font at all shows
// no text, which the player is told once, in one line.
void prepareFonts() {
  platform::FontLibrary::useFonts(beatclimb::DemoSongs::fontPaths());
  platform::FontLibrary& fonts = platform::FontLibrary::shared();
  if (!fonts.available()) std::cerr << "beatclimb: " << fonts.failure() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  using beatclimb::CommandLine;
  // What libraries print on fd 2 (the MP3 decoder's notes on odd files) is
  // for the debug log; the user reads only our own lines, one per failure.
  platform::StderrCapture capture([](std::string_view text) { platform::Log::write("stderr: " + std::string(text)); });
  const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "beatclimb: " << line.error << "\n" << CommandLine::usage();
    return kUsageError;
  }
  switch (line.command) {
    case CommandLine::Command::Help:
      std::cout << CommandLine::help();
      return 0;
    case CommandLine::Command::Version:
      std::cout << "beatclimb " BEATCLIMB_VERSION "\n";
      return 0;
    default:
      break;
  }

  if (line.dataDir) platform::DataPath::setPersistentDataPath(*line.dataDir);
  if (line.verbose) platform::Log::toStderr();

  const bool draws = line.command == CommandLine::Command::Sandbox || line.command == CommandLine::Command::Play ||
                     line.command == CommandLine::Command::Menu;
  if (draws) prepareFonts();

  // A developer command with options of its own, kept out of the game's --help.
  if (line.command == CommandLine::Command::Sandbox) {
    return beatclimb::SandboxCommand::main(line.sandboxArgs, std::cout, std::cerr);
  }
  if (line.command == CommandLine::Command::Play) {
    return beatclimb::PlayCommand::main(line.playArgs, beatclimb::DemoSongs::demoSongPaths(), std::cout, std::cerr);
  }
  if (line.command == CommandLine::Command::Menu) {
    // The folders given before the command (or with none) search as the menu's own --music does.
    std::vector<std::string> args = line.menuArgs;
    for (const std::string& dir : line.musicDirs) {
      args.push_back("--music");
      args.push_back(dir);
    }
    return beatclimb::MenuCommand::main(args, beatclimb::DemoSongs::demoSongPaths(), std::cout, std::cerr);
  }
  if (line.command == CommandLine::Command::Songs) return beatclimb::SongsCommand::run(line, std::cout);
  if (line.command == CommandLine::Command::Analyze) {
    return beatclimb::AnalyzeCommand::run(line, std::cout, std::cerr, capture.userIsTerminal());
  }
  if (line.command == CommandLine::Command::Profile) return beatclimb::ProfileCommand::run(line, std::cout, std::cerr);
  return beatclimb::InspectCommand::run(line, std::cout, std::cerr);
}
