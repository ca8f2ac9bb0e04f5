#include "storage/BinaryDate.h"

namespace beatclimb {
namespace {

constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::uint64_t kTicksMask = static_cast<std::uint64_t>(kTicksCeiling) - 1;

}  // namespace

std::int64_t BinaryDate::fromLocal(platform::Ticks local) {
  platform::Ticks utc = platform::LocalTime::localToUtc(local);
  if (utc < 0) utc += kTicksCeiling;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(utc) & kTicksMask) | kLocalKind);
}

platform::Ticks BinaryDate::utcTicks(std::int64_t stored) {
  auto ticks = static_cast<platform::Ticks>(static_cast<std::uint64_t>(stored) & kTicksMask);
  // Counts this close to the ceiling are the negative ones folded up on writing.
  if (ticks > kTicksCeiling - platform::kTicksPerDay) ticks -= kTicksCeiling;
  return ticks;
}

platform::Ticks BinaryDate::toLocal(std::int64_t stored) {
  if (!isLocal(stored)) return static_cast<platform::Ticks>(static_cast<std::uint64_t>(stored) & kTicksMask);
  platform::Ticks local = platform::LocalTime::utcToLocal(utcTicks(stored));
  // As .NET does: a local time that would fall before year 1 moves a day on.
  if (local < 0) local += platform::kTicksPerDay;
  return local;
}

}  // namespace beatclimb
