#include "storage/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace beatclimb {
namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting whether the last buffered data made it out.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string errorText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool SaveFile::write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  return write(path, [bytes](const ByteSink& sink) { sink(bytes); }, error);
}

bool SaveFile::write(const std::string& path, const std::function<void(const ByteSink&)>& produce,
                     std::string& error) {
  const std::string temp = temporaryPath(path);
  {
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
      error = errorText("cannot create");
      return false;
    }
    bool written = true;
    produce([&](std::span<const std::uint8_t> piece) {
      std::size_t done = 0;
      while (written && done < piece.size()) {
        const ssize_t n = ::write(fd.get(), piece.data() + done, piece.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          error = errorText("cannot write");
          written = false;
          break;
        }
        done += static_cast<std::size_t>(n);
      }
    });
    if (!written) {
      ::unlink(temp.c_str());
      return false;
    }
    // The data must be on the disk before the rename makes it the file:
    // otherwise a power loss could leave a renamed but empty file.
    if (::fsync(fd.get()) != 0) {
      error = errorText("cannot flush");
      ::unlink(temp.c_str());
      return false;
    }
    if (!fd.close()) {
      error = errorText("cannot close");
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = errorText("cannot replace");
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable. The new file is in place either way, so
  // a folder that cannot be synced is not a failed save.
  Fd dir(::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

namespace {
constexpr std::uint64_t kMaxReadBytes = 0xFFFFFFFFu;  // the reader's own limit: 32-bit record lengths
}  // namespace

std::optional<std::vector<std::uint8_t>> SaveFile::read(const std::string& path, std::string& error) {
  error.clear();
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) error = errorText("cannot open");
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = errorText("cannot stat");
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return std::nullopt;
  }
  // The reader refuses anything this large anyway; refuse it before reading
  // it all into memory.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) {
    error = "larger than 4 GiB";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errorText("cannot read");
      return std::nullopt;
    }
    if (n == 0) break;  // the file shrank while we read it
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace beatclimb
