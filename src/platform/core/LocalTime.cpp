#include "platform/core/LocalTime.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

std::optional<Ticks> g_nowOverride;

std::time_t toUnixSeconds(Ticks t) {
  // Floor division so instants before 1970 round towards the past.
  Ticks s = (t - kUnixEpochTicks) / kTicksPerSecond;
  if ((t - kUnixEpochTicks) % kTicksPerSecond < 0) --s;
  return static_cast<std::time_t>(s);
}

int offsetAtUnix(std::time_t s) {
  std::tm tm{};
  if (!localtime_r(&s, &tm)) return 0;
  return static_cast<int>(tm.tm_gmtoff);
}

}  // namespace

Ticks LocalTime::nowUtc() {
  if (g_nowOverride) return *g_nowOverride;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int LocalTime::utcOffsetAtUtc(Ticks utc) { return offsetAtUnix(toUnixSeconds(utc)); }

int LocalTime::utcOffsetAtLocal(Ticks local) {
  // Zone changes are never a day apart, so the offsets a day either side are
  // the only candidates. A candidate fits when the instant it gives really
  // has that offset.
  const std::time_t asUtc = toUnixSeconds(local);
  const int before = offsetAtUnix(asUtc - 86'400);
  const int after = offsetAtUnix(asUtc + 86'400);
  const bool beforeFits = offsetAtUnix(asUtc - before) == before;
  const bool afterFits = offsetAtUnix(asUtc - after) == after;
  if (beforeFits && afterFits) return before > after ? before : after;  // twice: the earlier instant
  if (afterFits) return after;
  return before;  // fits, or the time was skipped: the offset before the change
}

void LocalTime::setNowOverride(std::optional<Ticks> utc) { g_nowOverride = utc; }

}  // namespace platform
