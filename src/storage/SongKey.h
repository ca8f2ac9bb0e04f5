#pragma once

#include <string>

namespace beatclimb {

// The name of a song's cache folder under "/songs/": the song file's name
// without directory and last extension, upper-cased. Songs with the same
// base name in different folders, or differing only in case, share one
// folder.
//
// A key must stay one folder inside "/songs/": "." and ".." (a file named
// "...mp3" gives ".."), and keys holding a path separator or NUL, are
// percent-encoded ("%2E%2E", "A%2FB"). Every other key is kept as it is, so
// existing caches keep their folders.
class SongKey {
 public:
  static std::string fromPath(const std::string& songPath);
  // The file name without directory and last extension: the song's name as
  // the loader records it, and what its key is made from.
  static std::string baseName(const std::string& songPath);
  // For a name that is already the base name (the current song's).
  static std::string fromName(const std::string& baseName);

  // Upper case, one code point at a time, like .NET's ToUpper. A fixed
  // UTF-8 locale is used rather than the user's, so that a change of
  // language settings never moves a song's cache.
  static std::string upperCase(const std::string& text);
};

}  // namespace beatclimb
