#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace beatclimb {

// A save file mapped read-only into memory, so that a decoder reads the page
// cache directly instead of a second copy of the file (a spectrum file is
// some 19 MB, and a fresh buffer of that size costs a page fault per 4 KiB).
//
// Opening never blocks and never reads what is not a regular file: a FIFO,
// a device or a directory in place of a save file is refused after fstat,
// and the file is opened non-blocking so that even open() cannot wait. A
// file larger than the caller's bound is refused before it is mapped.
//
// Our writers never shorten a file in place (they rename a new one over
// it), so a mapped file keeps its bytes for as long as it is mapped.
class MappedFile {
 public:
  // The mapped file; nullopt with an empty error when it does not exist,
  // nullopt with the reason ("not a regular file", "permission denied")
  // when it cannot be read.
  static std::optional<MappedFile> open(const std::string& path, std::uint64_t maxBytes, std::string& error);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void release();

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace beatclimb
