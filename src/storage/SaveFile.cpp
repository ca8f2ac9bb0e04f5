#include "storage/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "storage/Checksum.h"
#include "storage/SystemError.h"

namespace beatclimb {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kOldTemporarySuffix = ".tmp";  // the fixed name of builds before unique ones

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

std::string failed(const char* what, int error) { return std::string(what) + ": " + SystemError::reason(error); }

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string SaveFile::temporaryPath(const std::string& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + Checksum::hex(random()).substr(0, 8);
}

bool SaveFile::isTemporaryName(std::string_view name) {
  if (name.find(kTemporaryMark) != std::string_view::npos) return true;
  return name.size() > kOldTemporarySuffix.size() && name.ends_with(kOldTemporarySuffix);
}

bool SaveFile::write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  return write(path, [bytes](const ByteSink& sink) { sink(bytes); }, error);
}

bool SaveFile::write(const std::string& path, const Producer& produce, std::string& error) {
  const std::optional<Staged> staged = stage(path, produce, error);
  if (!staged || !commit(*staged, path, error)) return false;
  // The new file is in place either way, so a folder that cannot be synced
  // is not a failed save.
  std::string ignored;
  syncFolder(directoryOf(path), ignored);
  return true;
}

std::optional<SaveFile::Staged> SaveFile::stage(const std::string& path, const Producer& produce, std::string& error,
                                                Flush flush) {
  Staged staged;
  int fd = -1;
  // A clash with another name is all but impossible; a few tries make it so.
  for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
    staged.temporary = temporaryPath(path);
    fd = ::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  Fd file(fd);
  if (file.get() < 0) {
    error = failed("cannot create", errno);
    return std::nullopt;
  }
  const auto abandon = [&](const char* what, int err) {
    error = failed(what, err);
    ::unlink(staged.temporary.c_str());
    return std::nullopt;
  };
  Checksum checksum;
  int writeError = 0;
  produce([&](std::span<const std::uint8_t> piece) {
    std::size_t done = 0;
    while (writeError == 0 && done < piece.size()) {
      const ssize_t n = ::write(file.get(), piece.data() + done, piece.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        writeError = n < 0 ? errno : ENOSPC;  // a write of nothing: the disk took no more
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (writeError == 0) {
      checksum.add(piece);
      staged.bytes += piece.size();
    }
  });
  if (writeError != 0) return abandon("cannot write", writeError);
  // The data must be on the disk before the rename makes it the file:
  // otherwise a power loss could leave a renamed but empty file.
  if (flush == Flush::Yes && ::fsync(file.get()) != 0) return abandon("cannot flush", errno);
  if (!file.close()) return abandon("cannot close", errno);
  staged.checksum = checksum.value();
  return staged;
}

bool SaveFile::commit(const Staged& staged, const std::string& path, std::string& error) {
  if (::rename(staged.temporary.c_str(), path.c_str()) == 0) return true;
  error = failed("cannot replace", errno);
  ::unlink(staged.temporary.c_str());
  return false;
}

bool SaveFile::remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = failed("cannot remove", errno);
  return false;
}

bool SaveFile::syncFolder(const std::string& folder, std::string& error) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    error = failed("cannot flush the folder", errno);
    return false;
  }
  return true;
}

void SaveFile::removeLeftovers(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    // Only plain files: a directory of that name is none of ours.
    if (isTemporaryName(entry->d_name)) ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

std::optional<MappedFile> SaveFile::read(const std::string& path, std::uint64_t maxBytes, std::string& error) {
  return MappedFile::open(path, maxBytes, error);
}

}  // namespace beatclimb
