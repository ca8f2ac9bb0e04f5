#pragma once

#include <string>
#include <vector>

namespace platform {

// One folder as FolderSearch saw it. Paths are absolute, sorted by file name
// (byte order) so that the same tree always gives the same song order.
struct FolderListing {
  // False when the folder could not be listed (missing, not a folder, access
  // denied); the lists are then empty, whatever was read before the failure.
  bool readable = false;
  std::string error;                    // "services: <folder>: <reason>" when not readable
  std::vector<std::string> subfolders;  // immediate subfolders worth walking into
  std::vector<std::string> files;       // immediate files whose names match the pattern
  // What was left out and why, one "services: <path>: <reason> (skipped)"
  // each: subfolders that cannot be listed, matching files that cannot be
  // read. For the caller to log: a search may run on a worker thread.
  std::vector<std::string> skipped;
};

}  // namespace platform
