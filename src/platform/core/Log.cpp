#include "platform/core/Log.h"

#include <cstdio>
#include <memory>

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

Log::Sink g_sink;
std::unique_ptr<std::FILE, FileCloser> g_file;

void writeTo(std::FILE* f, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

}  // namespace

void Log::write(std::string_view line) {
  if (g_sink) g_sink(line);
}

void Log::toStderr() {
  g_file.reset();
  g_sink = [](std::string_view line) { writeTo(stderr, line); };
}

bool Log::toFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  g_file.reset(f);
  g_sink = [](std::string_view line) { writeTo(g_file.get(), line); };
  return true;
}

void Log::toSink(Sink sink) {
  g_file.reset();
  g_sink = std::move(sink);
}

void Log::quiet() {
  g_sink = nullptr;
  g_file.reset();
}

bool Log::enabled() { return static_cast<bool>(g_sink); }

}  // namespace platform
