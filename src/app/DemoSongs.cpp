/*
 * Finds the demo songs and the font by starting from the executable's path and trying its own
 * folder before the share folder. The overloads without a parameter resolve the running executable
 * and hand it to those that take a path. Filesystem checks report through an error_code, so a
 * failed lookup gives a shorter or empty list instead of a filesystem exception.
 */
#include "app/DemoSongs.h"

#include <algorithm>
#include <system_error>

#include "platform/ui/FontLibrary.h"

namespace beatclimb {

namespace fs = std::filesystem;

std::optional<fs::path> DemoSongs::executablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe;
}

std::optional<fs::path> DemoSongs::dataFolder(const fs::path& exe) {
  std::error_code ec;
  const fs::path here = exe.parent_path();
  if (fs::is_directory(here / kDemoFolder, ec)) return here;
  // Only the text is normalised: /usr/bin/beatclimb gives /usr/bin/../share/beatclimb, which
  // becomes /usr/share/beatclimb.
  const fs::path installed = (here / ".." / "share" / "beatclimb").lexically_normal();
  if (fs::is_directory(installed / kDemoFolder, ec)) return installed;
  return std::nullopt;
}

std::vector<std::string> DemoSongs::demoSongPaths() {
  const auto exe = executablePath();
  return exe ? demoSongPaths(*exe) : std::vector<std::string>{};
}

std::vector<std::string> DemoSongs::demoSongPaths(const fs::path& exe) {
  std::vector<std::string> songs;
  const auto data = dataFolder(exe);
  if (!data) return songs;
  std::error_code ec;
  for (fs::directory_iterator it(*data / kDemoFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".ogg" && it->is_regular_file(ec)) songs.push_back(it->path().string());
  }
  // A directory iterator promises no order. The paths share one folder, so sorting them whole
  // sorts by file name.
  std::sort(songs.begin(), songs.end());
  return songs;
}

std::vector<std::string> DemoSongs::fontPaths() {
  const auto exe = executablePath();
  return exe ? fontPaths(*exe) : std::vector<std::string>{platform::FontLibrary::kDefaultFontPath};
}

std::vector<std::string> DemoSongs::fontPaths(const fs::path& exe) {
  const fs::path here = exe.parent_path();
  std::error_code ec;
  std::vector<std::string> fonts;
  // The font is looked for in both places on its own: a build folder whose
  // demo songs were not made yet still has its font.
  for (const fs::path& folder : {here, (here / ".." / "share" / "beatclimb").lexically_normal()}) {
    const fs::path font = folder / kFontFile;
    if (fs::is_regular_file(font, ec)) fonts.push_back(font.string());
  }
  // Added without a check, so the list is not empty even when neither folder has a font.
  fonts.emplace_back(platform::FontLibrary::kDefaultFontPath);
  return fonts;
}

}  // namespace beatclimb
