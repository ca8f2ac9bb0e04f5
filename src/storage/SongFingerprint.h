#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace beatclimb {

// Tells song files apart without decoding them: the file's size and a
// checksum of small blocks read at fixed places (the start, where the format
// and tags are; the end; and evenly between). Two different songs differ in
// nearly every block, and a re-encoded or retagged file in its first or
// last, so this finds the cases that matter (two albums' "Track 01", a song
// replaced under the same name) in some 64 KiB of reading, cheap enough for
// a menu that checks every song. A change inside a block's gap, keeping the
// size, goes unseen; the decoded length, compared whenever a clip is at
// hand, catches most of those.
struct SongFingerprint {
  static constexpr int kBlocks = 16;
  static constexpr std::uint64_t kBlockBytes = 4096;

  std::uint64_t bytes = 0;
  std::uint64_t fingerprint = 0;

  // Nullopt with the reason ("no such file or directory", "not a regular
  // file") when the song file cannot be read.
  static std::optional<SongFingerprint> of(const std::string& songPath, std::string& error);
};

}  // namespace beatclimb
