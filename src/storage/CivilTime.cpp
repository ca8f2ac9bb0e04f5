/*
 * Splits a tick count into date and time of day with integer arithmetic, then prints the fields as
 * text; the date is worked out in years that begin in March.
 */
#include "storage/CivilTime.h"

#include <cstdio>

namespace beatclimb {

CivilTime CivilTime::fromTicks(platform::Ticks ticks) {
  if (ticks < 0) ticks = 0;
  CivilTime t;
  const platform::Ticks days = ticks / platform::kTicksPerDay;
  platform::Ticks rest = ticks % platform::kTicksPerDay;
  t.fraction = static_cast<int>(rest % platform::kTicksPerSecond);
  rest /= platform::kTicksPerSecond;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);

  // Days since 0001-01-01 to a date, counting in 400-year eras of 146097
  // days that start on 1 March, so that the leap day ends each year.
  const long long z = days + 306;  // 0000-03-01 is 306 days before 0001-01-01
  const long long era = z / 146097;
  const long long doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365: day 1460, the 29 February that
  // closes the fourth year, gives 1459 / 365 = 3, not 4.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Tick 0 has doy 306, so mp is 10, which gives day 1, month 1 and
  // year 0 + 1.
  const long long mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

std::string CivilTime::compact() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
  return text;
}

std::string CivilTime::iso8601() const {
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07d", fraction);
    // Trailing zeros go, so 5000000 prints as ".5"; the fraction is not 0 here, so a digit other
    // than zero remains.
    int last = 6;
    while (last > 0 && digits[last] == '0') --last;
    digits[last + 1] = '\0';
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%s", digits);
  }
  return text;
}

}  // namespace beatclimb
