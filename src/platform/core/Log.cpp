#include "platform/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/StderrCapture.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Lines come from the main thread, from decode workers and from the thread
// that forwards captured library output, so the sink is used under a lock.
// Recursive: a sink that logs (a test's, say) must not deadlock.
std::recursive_mutex& lock() {
  static std::recursive_mutex m;
  return m;
}
Log::Sink g_sink;
std::unique_ptr<std::FILE, FileCloser> g_file;

void writeTo(std::FILE* f, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

// One write per line, to the user's standard error even while the
// process's fd 2 is captured (writing there would feed the log itself).
void writeToUser(std::string_view line) {
  std::string text(line);
  text += '\n';
  const int fd = StderrCapture::userFd();
  const char* p = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    const ssize_t written = ::write(fd, p, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    p += written;
    n -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void Log::write(std::string_view line) { write(Level::Info, line); }

void Log::write(Level level, std::string_view text) {
  std::lock_guard guard(lock());
  if (!g_sink) return;
  if (level == Level::Info) g_sink(text);
  else g_sink(format(level, text));
}

std::string Log::format(Level level, std::string_view text) {
  switch (level) {
    case Level::Info: break;
    case Level::Warning: return "[warning] " + std::string(text);
    case Level::Error: return "[error] " + std::string(text);
  }
  return std::string(text);
}

void Log::toStderr() {
  std::lock_guard guard(lock());
  g_file.reset();
  g_sink = writeToUser;
}

bool Log::toFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  std::lock_guard guard(lock());
  g_file.reset(f);
  g_sink = [](std::string_view line) { writeTo(g_file.get(), line); };
  return true;
}

void Log::toSink(Sink sink) {
  std::lock_guard guard(lock());
  g_file.reset();
  g_sink = std::move(sink);
}

void Log::quiet() {
  std::lock_guard guard(lock());
  g_sink = nullptr;
  g_file.reset();
}

bool Log::enabled() {
  std::lock_guard guard(lock());
  return static_cast<bool>(g_sink);
}

}  // namespace platform
