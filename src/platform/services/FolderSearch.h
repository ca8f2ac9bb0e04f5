#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/FolderListing.h"

namespace platform {

// The folder-listing primitive a recursive file search is built on. One
// FolderSearch serves one search: it remembers every folder it has listed or
// handed out as a subfolder (by device and inode), so a walk that lists each
// returned subfolder in turn ends even when symbolic links form a loop. A
// symlinked folder is followed the first time its target is met, never again.
//
// Subfolders that cannot be listed (access denied) are left out of
// `subfolders`, and matching files that cannot be read out of `files`; both
// are named in `skipped`. A walk goes on without them, instead of a single
// locked folder costing the player the whole song list.
//
//   platform::FolderSearch search("*.wav");
//   platform::FolderListing root = search.list("/home/me/Music");
//   if (!root.readable) { /* the root itself is missing */ }
//
// Any one thread at a time; it blocks on the file system and logs nothing
// (what it skipped is in the listing).
class FolderSearch {
 public:
  // pattern: a file-name pattern where '*' matches any run of characters and
  // '?' one character; letters match in either case ("*.wav" finds
  // "Song.WAV"), as users of desktop file systems expect. Alternatives are
  // separated by ';', as in a file dialog's filter: "*.wav;*.mp3".
  explicit FolderSearch(std::string pattern) : pattern_(std::move(pattern)) {}

  const std::string& pattern() const { return pattern_; }

  FolderListing list(const std::string& folder);

  static bool matches(std::string_view pattern, std::string_view name);

 private:
  static bool matchesOne(std::string_view pattern, std::string_view name);

  using FolderId = std::pair<unsigned long long, unsigned long long>;  // device, inode

  // True the first time a folder is seen in this search.
  bool firstVisit(const std::string& folder);

  std::string pattern_;
  std::set<FolderId> seen_;
};

}  // namespace platform
