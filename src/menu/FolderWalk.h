#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/FolderSearch.h"

namespace beatclimb {

// The song search's walk of one folder tree, one folder per step, so that a
// caller can hand songs on as they are found and stop between folders.
//
// The order is the song list's: breadth first by depth levels, where level
// 0 is the root's immediate subfolders and the root itself comes at the end
// of level 0. So the files of the root's subfolders come first, then the
// root's own files, then the files two levels down, and so on; within a
// folder, the listing's order (by name). Each folder is listed once, for its
// files and its subfolders together.
//
// The FolderSearch decides what is walked into (each folder once, a linked
// folder followed once, unreadable ones skipped) and what matches. Several
// walks may share one search, so that roots that overlap list no folder
// twice.
//
// Any one thread; it blocks on the file system and logs nothing (notes()
// holds what is worth logging).
class FolderWalk {
 public:
  FolderWalk(std::string root, platform::FolderSearch& search) : root_(std::move(root)), search_(search) {}

  // Takes the next step of the walk, appending what it found to found.
  // False once the walk is over (nothing is appended then).
  bool step(std::vector<std::string>& found);

  bool done() const { return state_ == State::Done; }
  // The root could not be listed (missing, not a folder, access denied).
  bool rootMissing() const { return rootMissing_; }
  int folders() const { return folders_; }  // folders listed, root included
  std::size_t files() const { return files_; }

  // What the walk skipped and why, since the last call, oldest first.
  std::vector<std::string> takeNotes();

 private:
  enum class State { Root, Levels, Done };

  void listRoot();
  void listNext(std::vector<std::string>& found);
  void add(const std::vector<std::string>& files, std::vector<std::string>& found);

  std::string root_;
  platform::FolderSearch& search_;
  State state_ = State::Root;
  bool rootMissing_ = false;
  bool rootFilesGiven_ = false;
  std::vector<std::string> rootFiles_;
  std::vector<std::string> level_;  // folders of the level being walked
  std::size_t next_ = 0;            // the next of them to list
  std::vector<std::string> below_;  // their subfolders: the next level
  int folders_ = 0;
  std::size_t files_ = 0;
  std::vector<std::string> notes_;
};

}  // namespace beatclimb
