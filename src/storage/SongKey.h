#pragma once

#include <string>

namespace beatclimb {

// The name of a song's cache folder under "/songs/": the song file's name
// without directory and last extension, upper-cased. Songs with the same
// base name in different folders, or differing only in case, share one
// folder.
//
// Every key gets a folder of its own that stays one folder inside
// "/songs/", and every key of a real song keeps the folder it always had:
// - "." and ".." (a file named "...mp3" gives ".."), and keys holding a path
//   separator, NUL or '%', are percent-encoded ("%2E%2E", "A%2FB",
//   "100%25"). '%' is encoded too, so that no escape can equal another key:
//   "BACK\SLASH" is "BACK%5CSLASH", the key "BACK%5CSLASH" is "BACK%255CSLASH";
// - the empty key (a file named ".wav") is "%~", not "/songs/" itself;
// - a name longer than a folder name may be (255 bytes, which upper-casing
//   can pass: "ɐ" is two bytes, "Ɐ" three) is cut to its first 237 bytes and
//   ends in "%~" and a 64-bit hash of the whole key.
// No escape holds "%~" and no key holds '%', so the three kinds never meet.
class SongKey {
 public:
  // The folder name of a key (already upper-cased).
  static std::string folderName(const std::string& key);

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
