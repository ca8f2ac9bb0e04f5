#pragma once

#include <string>

#include "platform/core/LocalTime.h"

namespace beatclimb {

// A tick count as a calendar date and time of day (proleptic Gregorian, as
// the ticks count them), for names and texts that a person reads.
struct CivilTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int fraction = 0;  // ticks past the second, 0..9999999

  // Ticks before year 1 clamp to its first instant.
  static CivilTime fromTicks(platform::Ticks ticks);

  // "20260115-120000", for file names.
  std::string compact() const;
  // "2026-01-15T12:00:00", with the fraction when there is one (".5").
  std::string iso8601() const;
};

}  // namespace beatclimb
