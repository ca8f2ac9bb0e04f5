#include "platform/core/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace platform {
namespace {

// The process's start in seconds of CLOCK_BOOTTIME: field 22 of
// /proc/self/stat counts clock ticks from boot (the name in field 2 may
// hold blanks and parentheses, so the fields are counted after its last ')').
std::optional<double> startSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return std::nullopt;
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return std::nullopt;
  return std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
}

double bootSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double ProcessClock::secondsSinceStart() {
  static const std::optional<double> start = startSinceBoot();
  static const auto firstCall = std::chrono::steady_clock::now();
  if (start) return bootSeconds() - *start;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstCall).count();
}

}  // namespace platform
