#pragma once

#include <cstdint>

#include "platform/core/LocalTime.h"

namespace beatclimb {

// The 64-bit form in which the profile stores the energy clock's date, the
// one .NET's DateTime.ToBinary gives a local time (so that profiles move
// between our build and the game's .NET build):
//
//   bits 0..61  UTC ticks of the instant; a negative count (a local time in
//               the first hours of year 1, east of Greenwich) is first
//               increased by 2^62
//   bit 62      UTC kind (not used by the energy clock)
//   bit 63      local kind: set by every date we store, so the number is negative
//
// A value without bit 63 is a bare tick count with no zone: the 0 of a new
// profile reads as 0001-01-01 00:00:00.
struct BinaryDate {
  // A local wall-clock time, converted to UTC with the offset that applies
  // at it (the zone rules of this moment, not of when the date is read).
  static std::int64_t fromLocal(platform::Ticks local);
  // Local wall-clock ticks, with the offset that applies at the stored
  // instant now; a bare tick count is taken as it stands.
  static platform::Ticks toLocal(std::int64_t stored);
  // Whether the value carries the local kind (bit 63), and so an instant.
  static bool isLocal(std::int64_t stored) { return stored < 0; }
  // The UTC instant of a local-kind value (bits 0..61, folded back below 0).
  static platform::Ticks utcTicks(std::int64_t stored);
};

}  // namespace beatclimb
