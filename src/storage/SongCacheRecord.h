#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "storage/Decoded.h"

namespace beatclimb {

// The decoded length of a song: what a clip of it holds.
struct SongLength {
  std::int64_t samples = 0;  // per channel
  int channels = 0;
  int rate = 0;  // Hz

  bool operator==(const SongLength&) const = default;
  std::string text() const;  // "9172800 samples of 2 channels at 44100 Hz"
};

// One cache file as it was written.
struct CachedFile {
  std::uint64_t bytes = 0;
  std::uint64_t checksum = 0;  // Checksum of its bytes

  bool operator==(const CachedFile&) const = default;
};

// Our own file in a song's cache folder, beside the game's three: what the
// cache was made from and what was written. It is written last and removed
// before a cache is replaced, so the three files count as one cache only
// while it is there and agrees with them.
//
// A short text file, so that a person can read it:
//
//   beatclimb song cache 1
//   song.bytes 36691244
//   song.fingerprint 5d2c0b3f8e7a9140
//   song.length 9172800 2 44100
//   level_data.vqx 1472347 0c1d2e3f40516273
//   level_version.vqx 127 8495a6b7c8d9eafb
//   spectrum_data.vqx 18514598 0123456789abcdef
//   spectrum.frames 8957
//
// The first line names the format and its version; a later format changes
// the number, and a build that does not know it treats the cache as absent.
// Every line is required, once, in this order.
struct SongCacheRecord {
  static constexpr const char* kFileName = "cache_record.txt";
  static constexpr int kFormatVersion = 1;

  std::uint64_t songBytes = 0;        // the song file's size
  std::uint64_t songFingerprint = 0;  // SongFingerprint of the song file
  SongLength length;                  // what the song decoded to
  CachedFile level;
  CachedFile version;
  CachedFile spectrum;
  std::int64_t spectrumFrames = 0;  // = the level's beat records

  bool operator==(const SongCacheRecord&) const = default;

  std::string encode() const;
  static Decoded<SongCacheRecord> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace beatclimb
