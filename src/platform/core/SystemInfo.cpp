/*
 * Works out how many processors to use: the count the system allows, capped by the environment
 * variable when that holds a valid number.
 */
#include "platform/core/SystemInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <sched.h>

namespace platform {

namespace {

unsigned processorsAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  // Reached when the affinity mask cannot be read or is empty; hardware_concurrency() may return 0
  // for unknown, hence the floor of 1.
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? hardware : 1;
}

// The share that kProcessorsVariable gives, when it holds a whole number of
// at least 1; anything else is ignored.
std::optional<unsigned> processorsGiven() {
  const char* text = std::getenv(kProcessorsVariable);
  if (!text || !*text) return std::nullopt;
  unsigned value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, value);
  // The whole text must be digits, so "4x", " 4" and "-1" are ignored, as are 0 and values too
  // large for unsigned.
  if (ec != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

}  // namespace

unsigned usableProcessors() {
  const unsigned allowed = processorsAllowed();
  const std::optional<unsigned> given = processorsGiven();
  return given ? std::min(allowed, *given) : allowed;
}

}  // namespace platform
