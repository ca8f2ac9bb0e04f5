#include "platform/core/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {
namespace {

// The user's standard error while a capture is active, else -1. Read by
// userFd() and by the terminate handler, from any thread.
std::atomic<int> g_userFd{-1};
std::terminate_handler g_previousTerminate = nullptr;

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, p, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return true;
}

// std::cerr's buffer while captured: writes to the user's descriptor. cerr
// stays unit-buffered, so each output operation reaches the user at once, as
// before, and progress lines without a newline still show.
class FdStreamBuf : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FdStreamBuf() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    const auto n = static_cast<std::size_t>(pptr() - pbase());
    const bool ok = n == 0 || writeAll(fd_, pbase(), n);
    setp(buffer_, buffer_ + sizeof buffer_);  // a failed write is dropped, as stdio drops it
    return ok ? 0 : -1;
  }

 private:
  int fd_;
  char buffer_[1024];
};

// AddressSanitizer's reports are the developer's, not noise: they go where
// the user sees them, and they are written just before the process dies,
// when no forwarding thread would get to them. (UndefinedBehaviorSanitizer,
// a library of its own under GCC, resets its descriptor when it first
// reports, so its lines take the pipe like any library's: the debug log.)
void setSanitizerReportFd(int fd) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
#else
  (void)fd;
#endif
}

[[noreturn]] void restoreAndTerminate() {
  const int fd = g_userFd.load();
  if (fd >= 0) ::dup2(fd, STDERR_FILENO);
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

StderrCapture::StderrCapture(Sink sink) : sink_(std::move(sink)) {
  assert(g_userFd.load() < 0 && "one StderrCapture at a time");
  std::cerr.flush();
  std::clog.flush();
  std::fflush(stderr);

  const int user = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (user < 0) return;  // no standard error to keep apart
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    ::close(user);
    return;
  }
  if (::dup2(pipeFds[1], STDERR_FILENO) < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::close(user);
    return;
  }
  // From here fd 2 holds the pipe's only write end: putting fd 2 back is
  // what ends the forwarding thread's input.
  ::close(pipeFds[1]);
  try {
    thread_ = std::thread(&StderrCapture::forward, this, pipeFds[0]);
    userBuffer_ = std::make_unique<FdStreamBuf>(user);
  } catch (...) {
    ::dup2(user, STDERR_FILENO);
    if (thread_.joinable()) {
      thread_.join();
    } else {
      ::close(pipeFds[0]);
    }
    ::close(user);
    return;
  }
  userFd_ = user;
  g_userFd.store(user);
  previousCerr_ = std::cerr.rdbuf(userBuffer_.get());
  previousClog_ = std::clog.rdbuf(userBuffer_.get());
  setSanitizerReportFd(user);
  g_previousTerminate = std::set_terminate(restoreAndTerminate);
}

StderrCapture::~StderrCapture() {
  if (userFd_ < 0) return;
  std::set_terminate(g_previousTerminate);
  std::cerr.flush();
  std::clog.flush();
  std::fflush(stderr);
  ::dup2(userFd_, STDERR_FILENO);
  thread_.join();
  setSanitizerReportFd(STDERR_FILENO);
  std::cerr.rdbuf(previousCerr_);
  std::clog.rdbuf(previousClog_);
  userBuffer_.reset();
  g_userFd.store(-1);
  ::close(userFd_);
}

bool StderrCapture::userIsTerminal() const { return ::isatty(active() ? userFd_ : STDERR_FILENO) == 1; }

int StderrCapture::userFd() {
  const int fd = g_userFd.load();
  return fd >= 0 ? fd : STDERR_FILENO;
}

void StderrCapture::forward(int readFd) {
  char buffer[4096];
  std::string pending;
  bool delivering = true;  // false after a failure: then the pipe is only drained, so writers never block
  const auto deliver = [&](std::string_view line) {
    if (!delivering || !sink_) return;
    try {
      sink_(line);
    } catch (...) {
      delivering = false;
    }
  };
  for (;;) {
    const ssize_t n = ::read(readFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!delivering) continue;
    try {
      pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t start = 0;
      for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        deliver(std::string_view(pending).substr(start, end - start));
      }
      pending.erase(0, start);
    } catch (...) {
      delivering = false;
    }
  }
  if (!pending.empty()) deliver(pending);
  ::close(readFd);
}

}  // namespace platform
