/*
 * Reduces a song file to its size and one checksum, fed first with the size and then with blocks
 * in rising offset order. The same file gets another fingerprint if that order, the block count or
 * the block size changes. Any failure after the open closes the descriptor and gives nullopt, with
 * the reason in error.
 */
#include "storage/SongFingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "storage/Checksum.h"
#include "storage/SystemError.h"

namespace beatclimb {
namespace {

// Reads exactly size bytes at offset; false (with errno set) otherwise.
bool readAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    // pread may return fewer bytes than asked, so each pass asks for the rest, further on.
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // shorter than fstat said: changed under us
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<SongFingerprint> SongFingerprint::of(const std::string& songPath, std::string& error) {
  // O_NONBLOCK keeps a FIFO from hanging the open until a writer comes; the S_ISREG check below
  // then refuses it.
  const int fd = ::open(songPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError::reason(errno);
    return std::nullopt;
  }
  const auto fail = [&](std::string reason) {
    error = std::move(reason);
    ::close(fd);
    return std::nullopt;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(SystemError::reason(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");

  SongFingerprint out;
  out.bytes = static_cast<std::uint64_t>(st.st_size);
  Checksum sum;
  std::uint8_t size[8];
  for (int i = 0; i < 8; ++i) size[i] = static_cast<std::uint8_t>(out.bytes >> (8 * i));
  sum.add(size);
  std::array<std::uint8_t, kBlockBytes> block{};
  if (out.bytes <= kBlocks * kBlockBytes) {
    // Small enough to take whole.
    for (std::uint64_t at = 0; at < out.bytes; at += kBlockBytes) {
      // The last block may be short: 5000 bytes are read as 4096 and 904.
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, out.bytes - at));
      if (!readAt(fd, block.data(), n, at)) return fail(SystemError::reason(errno));
      sum.add({block.data(), n});
    }
  } else {
    const std::uint64_t span = out.bytes - kBlockBytes;
    for (int i = 0; i < kBlocks; ++i) {
      // The first block starts at 0 and the last ends at the file's end. For 1,000,000 bytes span
      // is 995,904, so the blocks start at 0, 66,393 and so on up to 995,904. Files this large
      // leave at least 4096 bytes between starts, so blocks never overlap.
      const std::uint64_t at = span * static_cast<std::uint64_t>(i) / (kBlocks - 1);
      if (!readAt(fd, block.data(), block.size(), at)) return fail(SystemError::reason(errno));
      sum.add(block);
    }
  }
  ::close(fd);
  out.fingerprint = sum.value();
  return out;
}

}  // namespace beatclimb
