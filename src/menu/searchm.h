#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace beatclimb {

// The desktop build's song search: the audio files in a folder and every
// folder below it, in FolderWalk's order (the files of the root's
// subfolders, then the root's own, then those two levels down, ...).
//
// A folder or file that cannot be read is skipped and the search goes on;
// a root that cannot be listed, or a tree without a match, gives an empty
// list. The debug log gets the root, the count of folders and files, and
// every path found.
//
// Blocks until the whole tree is walked: SongLibrary runs the same walk on
// a worker thread for the menu.
class searchm {
 public:
  // The formats the music loader decodes, by their extensions, in any
  // letter case.
  static constexpr const char* kDesktopSongPattern = "*.wav;*.mp3;*.flac;*.ogg;*.oga;*.opus";
  static constexpr const char* kNotFound = "File does not exist.";

  static std::vector<std::string> searchDirectories(const std::string& path, const std::string& fileName);

  // The log lines of a search, for a walk run elsewhere.
  static std::string rootLine(const std::string& path);  // the root between blank lines
  // "12 sub-directories found, \n and they contain 40 *.wav files"
  static std::string countLine(int folders, std::size_t files, const std::string& fileName);
};

}  // namespace beatclimb
