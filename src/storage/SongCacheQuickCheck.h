#pragma once

#include <string>

#include "storage/SongCacheStatus.h"

namespace beatclimb {

// The song list's check of a row: whether a song's cache looks usable,
// from what can be learnt without reading the cache files through. It
// keeps the whole rule's (SongCacheCheck) first steps as they are — the
// level file is there, the version file reads exactly References::VERSION,
// our record is there and reads, the song file has the size and
// fingerprint it records — and for the rest compares the sizes of the
// three files with the record's instead of their checksums, and does not
// decode the level. Some 70 KiB of reading (mostly the song's
// fingerprint) against the whole rule's 20 MB, so a menu can check each
// row as it comes into view.
//
// A cache damaged in place without a change of size passes here and is
// refused by the whole rule when the song is loaded (the loading screen
// then analyses it again): a row may say "cached" for a song that turns out
// not to be; never the other way round for a cache the whole rule takes.
class SongCacheQuickCheck {
 public:
  // folder: the song's cache folder. Never creates anything.
  static SongCacheStatus run(const std::string& folder, const std::string& songPath);
};

}  // namespace beatclimb
