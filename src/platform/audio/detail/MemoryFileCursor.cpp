/*
 * Presents a byte buffer in memory to libsndfile as a seekable, read-only file. libsndfile hands
 * the cursor back to each callback as the user pointer, and seek and read share its position, so
 * two handles need two cursors.
 */
#include "platform/audio/detail/MemoryFileCursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

MemoryFileCursor& cursorOf(void* user) { return *static_cast<MemoryFileCursor*>(user); }

sf_count_t length(void* user) { return static_cast<sf_count_t>(cursorOf(user).bytes.size()); }

sf_count_t seek(sf_count_t offset, int whence, void* user) {
  MemoryFileCursor& c = cursorOf(user);
  const auto size = static_cast<sf_count_t>(c.bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) target += c.position;
  if (whence == SEEK_END) target += size;
  // The end itself is a valid target, and a refused one leaves position as it was: with 100 bytes,
  // SEEK_END and -10 give 90.
  if (target < 0 || target > size) return -1;
  c.position = target;
  return target;
}

sf_count_t read(void* out, sf_count_t count, void* user) {
  MemoryFileCursor& c = cursorOf(user);
  // Shortens a read at the end: at 90 of 100 bytes, asking for 20 copies 10.
  const sf_count_t n = std::clamp(static_cast<sf_count_t>(c.bytes.size()) - c.position, sf_count_t{0}, count);
  std::memcpy(out, c.bytes.data() + c.position, static_cast<std::size_t>(n));
  c.position += n;
  return n;
}

sf_count_t tell(void* user) { return cursorOf(user).position; }

// Reading only: libsndfile never calls write on a handle opened for SFM_READ.
sf_count_t refuseWrite(const void*, sf_count_t, void*) { return 0; }

}  // namespace

SndFileHandle openFromMemory(MemoryFileCursor& cursor, SF_INFO& info) {
  static SF_VIRTUAL_IO io{length, seek, read, refuseWrite, tell};
  std::lock_guard lock(sndFileOpenMutex());
  return SndFileHandle(sf_open_virtual(&io, SFM_READ, &info, &cursor));
}

}  // namespace platform
