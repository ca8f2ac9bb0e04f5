#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace beatclimb {

// The files that ship with the game, found from where its executable is:
// in the build folder they lie beside it (demo/, fonts/), installed they lie
// in share/beatclimb beside its bin/ (see cmake/Install.cmake). So the game
// runs the same from the build folder, from ~/.local and from /usr.
class DemoSongs {
 public:
  static constexpr const char* kDemoFolder = "demo";
  static constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";

  // The running executable, from /proc/self/exe (symbolic links resolved);
  // nothing where that cannot be read.
  static std::optional<std::filesystem::path> executablePath();

  // The folder that holds demo/ for an executable at exe: exe's own folder
  // when it has a demo folder, else ../share/beatclimb from there when that
  // has one; nothing when neither does.
  static std::optional<std::filesystem::path> dataFolder(const std::filesystem::path& exe);

  // The demo songs (the .ogg files of the demo folder) sorted by file name,
  // which is their title and the order the game offers them in; empty when
  // there are none.
  static std::vector<std::string> demoSongPaths();
  static std::vector<std::string> demoSongPaths(const std::filesystem::path& exe);

  // The UI fonts to try, in order: the copy beside the built game, the
  // installed copy, the system's (platform::FontLibrary::kDefaultFontPath),
  // each of the game's own only when it is there. The system's comes last
  // so that a damaged copy of the game's still leaves text on the screen.
  static std::vector<std::string> fontPaths();
  static std::vector<std::string> fontPaths(const std::filesystem::path& exe);
};

}  // namespace beatclimb
