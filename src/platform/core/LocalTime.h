#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00:00, the unit
// the profile's energy clock stores. A tick count carries no zone by itself:
// the functions say whether they take or give UTC or local wall-clock time.
using Ticks = std::int64_t;

constexpr Ticks kTicksPerSecond = 10'000'000;
constexpr Ticks kTicksPerDay = kTicksPerSecond * 86'400;
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

// Local time through the C library's zone rules (TZ and the system's zoneinfo).
class LocalTime {
 public:
  static Ticks nowUtc();
  static Ticks nowLocal() { return utcToLocal(nowUtc()); }

  // The UTC offset, in seconds east of UTC, that applies at a UTC instant.
  static int utcOffsetAtUtc(Ticks utc);
  // The offset for a local wall-clock time. A time that occurs twice (clocks
  // going back) takes the earlier instant; one that never occurs (clocks going
  // forward) takes the offset before the change.
  static int utcOffsetAtLocal(Ticks local);

  static Ticks utcToLocal(Ticks utc) { return utc + utcOffsetAtUtc(utc) * kTicksPerSecond; }
  static Ticks localToUtc(Ticks local) { return local - utcOffsetAtLocal(local) * kTicksPerSecond; }

  // Tests and headless runs freeze the clock; nullopt returns to the real one.
  static void setNowOverride(std::optional<Ticks> utc);
};

}  // namespace platform
