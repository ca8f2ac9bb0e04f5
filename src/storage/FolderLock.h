#pragma once

#include <optional>
#include <string>

namespace beatclimb {

// One writer per song folder at a time, across threads and processes: an
// advisory lock (flock) on a lock file in the folder, held for the life of
// the object. The kernel drops it when the process dies, however it dies,
// so a crashed writer never leaves the folder locked.
//
// The lock file is never removed: removing it would let a waiting writer
// lock a file that a newcomer no longer sees.
class FolderLock {
 public:
  static constexpr const char* kFileName = "cache.lock";

  // Waits until the folder is ours. Nullopt with the reason when the lock
  // file cannot be opened ("read-only file system", "permission denied").
  static std::optional<FolderLock> acquire(const std::string& folder, std::string& error);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace beatclimb
