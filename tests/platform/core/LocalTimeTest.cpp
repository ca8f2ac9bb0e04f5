/*
 * Checks conversion between UTC and local ticks in a fixed zone, and freezing of the current time.
 * utc() builds the ticks for both sides, so where a local time is expected its fields are read as
 * wall-clock time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/LocalTime.h"

using namespace platform;

namespace {

// Switches the process's zone for one test.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    // The old value is copied because setenv() may invalidate the pointer that getenv() returned.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

Ticks utc(int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  // timegm() reads the fields as UTC whatever TZ says, so a ScopedZone does not shift the expected
  // values.
  return kUnixEpochTicks + static_cast<Ticks>(timegm(&tm)) * kTicksPerSecond;
}

}  // namespace

TEST(LocalTime, OffsetsFollowTheZoneIncludingSummerTime) {
  ScopedZone zone("Europe/Berlin");
  struct Case { Ticks at; int offset; } cases[] = {
      {utc(2026, 1, 15, 12, 0), 3600},
      {utc(2026, 7, 15, 12, 0), 7200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalTime::utcOffsetAtUtc(c.at), c.offset);
    EXPECT_EQ(LocalTime::localToUtc(LocalTime::utcToLocal(c.at)), c.at);
  }
}

TEST(LocalTime, AmbiguousAndSkippedLocalTimesResolveToOneOffset) {
  ScopedZone zone("Europe/Berlin");
  // 2026-10-25 02:30 happens twice in Berlin; 2026-03-29 02:30 never happens.
  EXPECT_EQ(LocalTime::utcOffsetAtLocal(utc(2026, 10, 25, 2, 30)), 7200);
  // Both answers are the offset in force before the change: summer time in October, winter time in
  // March.
  EXPECT_EQ(LocalTime::utcOffsetAtLocal(utc(2026, 3, 29, 2, 30)), 3600);
}

TEST(LocalTime, NowCanBeFrozen) {
  LocalTime::setNowOverride(utc(2026, 12, 23, 16, 0));
  EXPECT_EQ(LocalTime::nowUtc(), utc(2026, 12, 23, 16, 0));
  LocalTime::setNowOverride(std::nullopt);
  EXPECT_GT(LocalTime::nowUtc(), utc(2020, 1, 1, 0, 0));
}
