#include "storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "storage/SystemError.h"

namespace beatclimb {

std::optional<MappedFile> MappedFile::open(const std::string& path, std::uint64_t maxBytes, std::string& error) {
  error.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) error = SystemError::reason(errno);
    return std::nullopt;
  }
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  const int statError = errno;
  if (!stated || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    if (!stated) {
      error = SystemError::reason(statError);
    } else if (!S_ISREG(st.st_mode)) {
      error = "not a regular file";
    } else {
      error = std::to_string(st.st_size) + " bytes, more than any song's file (at most " + std::to_string(maxBytes) + ")";
    }
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size == 0) {  // mmap refuses an empty range
    ::close(fd);
    return MappedFile(nullptr, 0);
  }
  // Not populated: pages already in the page cache fault in 16 at a time
  // (the kernel's fault-around), and populating a 19 MB spectrum file up
  // front took a quarter of a millisecond longer than those faults.
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const int mapError = errno;
  ::close(fd);  // the mapping keeps the file
  if (data == MAP_FAILED) {
    error = SystemError::reason(mapError);
    return std::nullopt;
  }
  return MappedFile(static_cast<const std::uint8_t*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace beatclimb
