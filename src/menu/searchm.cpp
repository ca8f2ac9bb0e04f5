/*
 * Runs a whole folder search on the calling thread, stepping a FolderWalk to its end and logging
 * its notes along the way. SongLibrary's walk builds its log lines with the same two helpers.
 */
#include "menu/searchm.h"

#include "menu/FolderWalk.h"
#include "platform/core/Log.h"
#include "platform/services/FolderSearch.h"

namespace beatclimb {

std::string searchm::rootLine(const std::string& path) { return "\n" + path + "\n"; }

std::string searchm::countLine(int folders, std::size_t files, const std::string& fileName) {
  return std::to_string(folders) + " sub-directories found, " + "\n" + " and they contain " + std::to_string(files) +
         " " + fileName + " files";
}

std::vector<std::string> searchm::searchDirectories(const std::string& path, const std::string& fileName) {
  using platform::Log;
  Log::write(rootLine(path));
  platform::FolderSearch search(fileName);
  FolderWalk walk(path, search);
  std::vector<std::string> found;
  while (walk.step(found)) {
    for (const std::string& note : walk.takeNotes()) Log::write(note);
  }
  // The step that returns false skips the loop body, so notes left by it are collected here, ahead
  // of the closing lines.
  for (const std::string& note : walk.takeNotes()) Log::write(note);
  if (walk.rootMissing()) {
    Log::write(kNotFound);
    return {};
  }
  Log::write(countLine(walk.folders(), walk.files(), fileName));
  for (const std::string& song : found) Log::write(song);
  return found;
}

}  // namespace beatclimb
