#pragma once

#include <span>

#include "platform/audio/detail/SndFileHandle.h"

namespace platform {

// Where a libsndfile handle opened on a file's bytes in memory reads next.
// The bytes and the cursor must outlive the handle.
struct MemoryFileCursor {
  std::span<const char> bytes;
  sf_count_t position = 0;
};

// Opens bytes the way sf_open opens a file, recognising the format from the
// contents alone (there is no file name to hint at it). Null on failure.
SndFileHandle openFromMemory(MemoryFileCursor& cursor, SF_INFO& info);

}  // namespace platform
