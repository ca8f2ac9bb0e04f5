#pragma once

#include <sndfile.h>

#include <memory>
#include <mutex>

namespace platform {

// Owns one libsndfile handle. Private to the audio folder: nothing outside
// src/platform/audio sees libsndfile.
struct SndFileCloser {
  void operator()(SNDFILE* file) const noexcept { sf_close(file); }
};
using SndFileHandle = std::unique_ptr<SNDFILE, SndFileCloser>;

// sf_open reports a failure through one process-wide error slot, so an open
// and the reading of its error message must not interleave with another
// thread's open. Every sf_open in the folder holds this lock.
inline std::mutex& sndFileOpenMutex() {
  static std::mutex m;
  return m;
}

}  // namespace platform
