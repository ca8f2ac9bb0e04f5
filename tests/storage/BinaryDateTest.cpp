#include "storage/BinaryDate.h"

#include <gtest/gtest.h>

#include <ctime>

#include "storage/CivilTime.h"
#include "support/ScopedZone.h"

namespace beatclimb {
namespace {

using platform::Ticks;
using testing_support::ScopedZone;

Ticks at(int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  return platform::kUnixEpochTicks + static_cast<Ticks>(timegm(&tm)) * platform::kTicksPerSecond;
}

TEST(BinaryDate, LocalTimesAreStoredAsDotNetStoresThem) {
  ScopedZone zone("Europe/Berlin");
  // The numbers .NET's DateTime.ToBinary gives these local times in Berlin
  // (Mono 6, TZ=Europe/Berlin): UTC ticks with bit 63 set.
  struct Case {
    Ticks local;
    std::int64_t stored;
  } cases[] = {
      {at(2026, 1, 15, 12, 0), -8584331320854775808LL},  // winter, UTC+1
      {at(2026, 7, 15, 12, 0), -8584174972854775808LL},  // summer, UTC+2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinaryDate::fromLocal(c.local), c.stored);
    EXPECT_EQ(BinaryDate::toLocal(c.stored), c.local);
  }
}

TEST(BinaryDate, AStoredInstantReadsAsTheLocalTimeOfWhereverItIsRead) {
  ScopedZone zone("Europe/Berlin");
  const std::int64_t stored = BinaryDate::fromLocal(at(2026, 1, 15, 12, 0));  // 11:00 UTC
  ScopedZone::set("America/New_York");
  EXPECT_EQ(BinaryDate::toLocal(stored), at(2026, 1, 15, 6, 0));
  // Read back where it was written, across the change to summer time since,
  // it is the wall-clock time it was.
  ScopedZone::set("Europe/Berlin");
  const std::int64_t summer = BinaryDate::fromLocal(at(2026, 3, 28, 12, 0));
  EXPECT_EQ(BinaryDate::toLocal(summer), at(2026, 3, 28, 12, 0));
}

TEST(BinaryDate, TheFirstHoursOfYearOneEastOfGreenwichFoldOverTwoToThe62) {
  // A fixed zone one hour east: 00:30 local on 0001-01-01 is 23:30 UTC the
  // day before, a negative tick count.
  ScopedZone zone("EAST-1");
  const Ticks local = 30 * 60 * platform::kTicksPerSecond;
  const std::int64_t stored = BinaryDate::fromLocal(local);
  const std::uint64_t bits = static_cast<std::uint64_t>(stored);
  EXPECT_EQ(bits >> 63, 1u);
  EXPECT_EQ(bits & ((std::uint64_t{1} << 62) - 1), (std::uint64_t{1} << 62) - 30ull * 60 * 10'000'000);
  EXPECT_EQ(BinaryDate::toLocal(stored), local);
}

TEST(BinaryDate, ValuesWithoutTheLocalBitAreBareTickCounts) {
  ScopedZone zone("Europe/Berlin");
  EXPECT_EQ(BinaryDate::toLocal(0), 0);  // a new profile: 0001-01-01 00:00:00
  const Ticks t = at(2026, 1, 15, 12, 0);
  EXPECT_EQ(BinaryDate::toLocal(t), t);
  EXPECT_EQ(BinaryDate::toLocal(t | (std::int64_t{1} << 62)), t);  // the UTC kind: no zone arithmetic either
}

TEST(CivilTime, TicksReadAsCalendarDates) {
  struct Case {
    Ticks ticks;
    const char* iso;
    const char* compact;
  } cases[] = {
      {0, "0001-01-01T00:00:00", "00010101-000000"},
      {platform::kUnixEpochTicks, "1970-01-01T00:00:00", "19700101-000000"},
      {at(2024, 2, 29, 23, 59) + 5 * platform::kTicksPerSecond + 1'250'000, "2024-02-29T23:59:05.125",
       "20240229-235905"},
      {at(2100, 3, 1, 0, 0), "2100-03-01T00:00:00", "21000301-000000"},
      {-5, "0001-01-01T00:00:00", "00010101-000000"},
  };
  for (const Case& c : cases) {
    const CivilTime t = CivilTime::fromTicks(c.ticks);
    EXPECT_EQ(t.iso8601(), c.iso);
    EXPECT_EQ(t.compact(), c.compact);
  }
}

}  // namespace
}  // namespace beatclimb
