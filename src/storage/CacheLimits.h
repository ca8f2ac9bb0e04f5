#pragma once

#include <cstdint>

#include "platform/audio/SongLimits.h"

namespace beatclimb {

// The largest save files a real song can make, so that a file far larger
// (a sparse 3 GB level file, a crafted spectrum) is refused before a byte of
// it is read. Everything follows from the longest song the decoder accepts
// (platform/audio/SongLimits.h); each bound is generous against what our
// writer and the .NET build write, so no genuine file comes near it.
struct CacheLimits {
  static constexpr std::uint64_t kFrameSamples = 1024;  // mono samples per spectrum frame
  // The most samples per channel a song may have, in whole frames: 168,750.
  static constexpr std::uint64_t kMostFrames = static_cast<std::uint64_t>(platform::kMaxSongFrames) / kFrameSamples;
  static constexpr std::uint64_t kMostSubLevels = platform::kLongestSongSeconds + 1;  // one per started second

  // Room for the header, the library and the root around the records.
  static constexpr std::uint64_t kFileOverheadBytes = 64 << 10;

  // A beat record (time, four six-band arrays, a flag) takes about 165 bytes
  // in our files; 400 leaves room for a writer that spells more out.
  static constexpr std::uint64_t kLevelBytesPerFrame = 400;
  // A sub-level with its obstacles, gems and pads is under 2 KiB in songs we
  // generate; 32 KiB per second is far past the densest level possible.
  static constexpr std::uint64_t kLevelBytesPerSubLevel = 32 << 10;
  static constexpr std::uint64_t kMaxLevelFileBytes =
      kFileOverheadBytes + kMostFrames * kLevelBytesPerFrame + kMostSubLevels * kLevelBytesPerSubLevel;  // ~186 MB

  // A frame is 513 floats plus a 10-byte array record and its 5-byte
  // reference in the list: 2,067 bytes; 64 bytes of slack per frame.
  static constexpr std::uint64_t kSpectrumBytesPerFrame = 513 * 4 + 64;
  static constexpr std::uint64_t kMaxSpectrumFileBytes =
      kFileOverheadBytes + kMostFrames * kSpectrumBytesPerFrame;  // ~360 MB

  // The one-member records (version, best score) are about 130 bytes.
  static constexpr std::uint64_t kMaxSmallRecordBytes = 64 << 10;
  // The profile holds two unlock flags per theme and style; a few hundred bytes.
  static constexpr std::uint64_t kMaxProfileBytes = 1 << 20;
  // Our cache record is a dozen short lines.
  static constexpr std::uint64_t kMaxCacheRecordBytes = 4 << 10;
};

}  // namespace beatclimb
