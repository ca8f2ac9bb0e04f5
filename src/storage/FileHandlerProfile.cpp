// The profile store and the energy clock of FileHandler.
//
// Every operation is one read-modify-write of the whole profile: read it,
// change the named members (or build a new profile when there is none),
// write it back through saveUserData, which replaces the file atomically and
// first moves an unreadable one aside. Nothing is kept between calls.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "storage/ProfileWriteBehind.h"
#include "storage/BinaryDate.h"
#include "storage/CacheLimits.h"
#include "storage/CivilTime.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/UserDataFormat.h"

namespace beatclimb {
namespace {

constexpr const char* kProfileName = "USER_DATA.vqx";
// The meter's maximum. Transactor::kMaxEnergy is the same number, out of
// reach from storage.
constexpr int kMaxEnergy = 20;
// The residual that saveEnergyDate replaces with the elapsed seconds.
constexpr int kTakeElapsed = -1;
constexpr int kMaxBackupSuffix = 100;  // backups of one second told apart by -2, -3, ...

std::optional<std::string> g_profileNotice;

struct ProfileRead {
  std::optional<UserData> data;
  std::optional<std::string> error;  // set when a file is there but cannot be read
};

ProfileRead readProfile() {
  // Read to be changed and written back (or to be moved aside): after the
  // write under way, never beside it.
  ProfileWriteBehind::wait();
  std::error_code ec;
  std::filesystem::create_directories(FileHandler::userFolder(), ec);
  ProfileRead out;
  std::string error;
  const std::optional<MappedFile> file = SaveFile::read(FileHandler::profilePath(), CacheLimits::kMaxProfileBytes, error);
  if (!file) {
    if (!error.empty()) out.error = error;
    return out;
  }
  Decoded<UserData> record = UserDataFormat::decode(file->bytes());
  if (!record) out.error = record.error;
  out.data = std::move(record.value);
  return out;
}

void logLine(const std::string& text) { platform::Log::write(text); }
void logProblem(const std::string& reason) { logLine(std::string("storage: ") + kProfileName + ": " + reason); }

// The profile as the operations see it: none when there is no file, and
// also when it cannot be read (logged; the write that follows moves it aside).
std::optional<UserData> current() {
  ProfileRead read = readProfile();
  if (read.error) logProblem(*read.error);
  return std::move(read.data);
}

// Unlock flags are indexed by id; an array shorter than needed (a profile
// written when there were fewer items) grows with false entries. It never
// shrinks: an item bought stays bought.
void lengthen(std::optional<std::vector<bool>>& flags, std::size_t count) {
  if (!flags) flags.emplace();
  if (flags->size() < count) flags->resize(count, false);
}

std::size_t countOf(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

// Balances are Int32 in the file. A sum past its range stays at the end it
// reached rather than wrapping into the opposite sign.
int addSaturated(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// float -> int as the energy clock needs it: out-of-range values stay at the
// end they reached, NaN (a recharge time of 0 would give one) counts as 0.
int toIntSaturated(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string number(double v) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

bool write(const UserData& d) { return FileHandler::saveUserData(d); }

// saveEnergyDate without the -1 rule: the residual given is the one stored.
// The energy clock computes residuals that can come out as -1 themselves.
bool storeEnergyDate(platform::Ticks date, std::optional<int> residualTime, bool saveDate) {
  std::optional<UserData> d = current();
  if (!d) {
    UserData fresh(0, 0);
    fresh.residualEnergyTime = 0;
    if (saveDate) fresh.lastEnergyTime = BinaryDate::fromLocal(date);
    return write(fresh);
  }
  if (!residualTime) {
    const auto seconds = FileHandler::GetSecondsFromLastEnergyDate();
    const double elapsed = seconds ? std::trunc(seconds->first) : 0.0;
    residualTime = elapsed >= 2147483647.0 ? std::numeric_limits<int>::max() : static_cast<int>(elapsed);
  }
  d->residualEnergyTime = *residualTime;
  if (saveDate) d->lastEnergyTime = BinaryDate::fromLocal(date);
  logLine("res " + std::to_string(d->residualEnergyTime));
  return write(*d);
}

}  // namespace

std::string FileHandler::profilePath() { return userFolder() + "/" + kProfileName; }

std::optional<std::string> FileHandler::profileReadError() { return readProfile().error; }

std::optional<std::string> FileHandler::takeProfileNotice() { return std::exchange(g_profileNotice, std::nullopt); }

bool FileHandler::keepUnreadableProfileAside() {
  const std::optional<std::string> error = profileReadError();
  if (!error) return true;
  const std::string path = profilePath();
  const std::string stem = path + ".unreadable-" + CivilTime::fromTicks(platform::LocalTime::nowLocal()).compact();
  std::error_code ec;
  std::string backup = stem;
  for (int n = 2; std::filesystem::exists(backup, ec) && n <= kMaxBackupSuffix; ++n) {
    backup = stem + "-" + std::to_string(n);
  }
  // rename never replaces a folder, and an earlier backup is never replaced
  // because of the check above; a failure leaves the profile where it was.
  if (std::filesystem::exists(backup, ec)) {
    logProblem("cannot be read (" + *error + ") and cannot be kept aside: too many backups; not replaced");
    return false;
  }
  std::filesystem::rename(path, backup, ec);
  if (ec) {
    logProblem("cannot be read (" + *error + ") and cannot be kept aside: " + ec.message() + "; not replaced");
    return false;
  }
  const std::string name = std::filesystem::path(backup).filename().string();
  logProblem("cannot be read (" + *error + "); kept aside as " + name);
  g_profileNotice = "Your profile could not be read. It was kept as " + name + " and a new one was started.";
  return true;
}

bool FileHandler::saveUserData(int gems, int noteGems) {
  std::optional<UserData> d = current();
  if (!d) {
    UserData fresh(gems, noteGems);
    fresh.themeSelected = 0;
    fresh.themesUnlocked = std::vector<bool>(countOf(References::themeCount), false);
    return write(fresh);
  }
  d->gems = addSaturated(d->gems, gems);
  d->noteGems = addSaturated(d->noteGems, noteGems);
  return write(*d);
}

bool FileHandler::saveCurrentTheme(platform::Color color1, platform::Color color2, platform::Color color3,
                                   platform::Color color4) {
  std::optional<UserData> d = current();
  if (!d) {
    d.emplace(0, 0);
    d->themesUnlocked = std::vector<bool>(countOf(References::themeCount), false);
  }
  d->themeColor_1 = ColorToFloat(color1);
  d->themeColor_2 = ColorToFloat(color2);
  d->themeColor_1_fade = ColorToFloat(color3);
  d->themeColor_2_fade = ColorToFloat(color4);
  return write(*d);
}

bool FileHandler::saveThemeData(int id, bool purchased) {
  if (id < 0) {
    logProblem("theme id " + std::to_string(id) + " ignored");
    return false;
  }
  std::optional<UserData> d = current();
  if (!d) d.emplace(0, 0);
  d->themeSelected = id;
  // Also an id at or past the count (a menu with more themes than the
  // profile's count says) gets its flag.
  lengthen(d->themesUnlocked, std::max(countOf(References::themeCount), static_cast<std::size_t>(id) + 1));
  (*d->themesUnlocked)[static_cast<std::size_t>(id)] = purchased;
  return write(*d);
}

bool FileHandler::saveCharacterStyleData(int id, bool purchased) {
  if (id < 0) {
    logProblem("character style id " + std::to_string(id) + " ignored");
    return false;
  }
  std::optional<UserData> d = current();
  if (!d) d.emplace(0, 0);
  d->charStyleSelected = id;
  lengthen(d->charStylesUnlocked, std::max(countOf(References::charStyleCount), static_cast<std::size_t>(id) + 1));
  (*d->charStylesUnlocked)[static_cast<std::size_t>(id)] = purchased;
  return write(*d);
}

bool FileHandler::saveEnergyData(int energy) {
  std::optional<UserData> d = current();
  if (!d) d.emplace(0, 0);
  d->energy = energy;
  logLine("energy data saved   " + std::to_string(d->energy));
  return write(*d);
}

bool FileHandler::saveEnergyDate(platform::Ticks date, int residualTime, bool saveDate) {
  return storeEnergyDate(date, residualTime == kTakeElapsed ? std::nullopt : std::optional<int>(residualTime),
                         saveDate);
}

std::optional<std::pair<double, double>> FileHandler::GetSecondsFromLastEnergyDate() {
  const std::optional<UserData> d = current();
  if (!d) return std::nullopt;
  const platform::Ticks since = platform::LocalTime::nowLocal() - BinaryDate::toLocal(d->lastEnergyTime);
  const double elapsed = static_cast<double>(since) / static_cast<double>(platform::kTicksPerSecond);
  logLine("resSec " + std::to_string(d->residualEnergyTime) + "       sec " + number(elapsed));
  // A clock set back gives no negative time, and a negative residual none either.
  return std::pair{std::max(elapsed, 0.0), std::max(static_cast<double>(d->residualEnergyTime), 0.0)};
}

int FileHandler::CalculateCurrentEnergy(int pastEnergy) {
  // No profile, or one that cannot be read: there is no date to count from,
  // and nothing may be written over a profile that did not read.
  const auto seconds = GetSecondsFromLastEnergyDate();
  if (!seconds) return pastEnergy;
  const auto [elapsed, residual] = *seconds;

  // Single precision throughout, as the stored numbers were made: with the
  // first start's residual of 2147483647 s, v - ceil(v) is exactly 0 here,
  // which is what brings that residual back to 0.
  const float minutesPerUnit = static_cast<float>(References::energyRechargeTime);
  const float u = static_cast<float>(elapsed) / 60.0f / minutesPerUnit;
  const float v = static_cast<float>(residual) / 60.0f / minutesPerUnit;
  // Ceiling: any time at all past the stored date gains a unit.
  const int gained = toIntSaturated(std::ceil(u + v));
  logLine("ENERGY: " + std::to_string(gained) + "   (" + number(elapsed) + ", " + number(residual) + ")");

  const int r = v >= 1.0f ? toIntSaturated(std::ceil((v - std::ceil(v)) * 60.0f * minutesPerUnit))
                          : static_cast<int>(residual);
  // The residual is always stored, the date moved only when a unit was gained.
  storeEnergyDate(platform::LocalTime::nowLocal(), r, gained > 0);

  const std::int64_t total = std::int64_t{pastEnergy} + gained;
  if (total >= kMaxEnergy) {
    // A balance above the maximum stays as it was, never reduced to it.
    if (pastEnergy > kMaxEnergy) return pastEnergy;
    saveEnergyData(kMaxEnergy);
    return kMaxEnergy;
  }
  if (gained > 0) saveEnergyData(static_cast<int>(total));
  return static_cast<int>(total);
}

UserData::Color FileHandler::ColorToFloat(platform::Color color) { return {color.r, color.g, color.b, color.a}; }

platform::Color FileHandler::FloatToColor(const UserData::Color& f) { return {f[0], f[1], f[2], f[3]}; }

}  // namespace beatclimb
