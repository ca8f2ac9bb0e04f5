/*
 * Prints the saved profile as one JSON object, or null when there is no profile file. The object
 * is built only after the profile has loaded, so a failed read writes nothing to out and puts its
 * reason on err with status 1. The helpers turn the stored energy date into text and write the
 * unlock lists, which may be absent.
 */
#include "app/ProfileCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/DisplayText.h"
#include "app/JsonObjectWriter.h"
#include "platform/core/LocalTime.h"
#include "storage/BinaryDate.h"
#include "storage/CivilTime.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

// "+01:00": the offset in ISO 8601's form.
std::string offsetText(platform::Ticks offset) {
  const long long minutes = offset / platform::kTicksPerSecond / 60;
  char text[16];
  // The sign is written on its own and the digits come from the absolute value: for an offset of
  // minus five and a half hours, minutes is -330, and 330 / 60 = 5 with 330 % 60 = 30 gives
  // "-05:30".
  std::snprintf(text, sizeof text, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', std::llabs(minutes) / 60,
                std::llabs(minutes) % 60);
  return text;
}

// The energy date as this machine's local time, with its offset then; a
// value without a zone (0 in a new profile) as the bare date it is.
std::string energyDate(std::int64_t stored) {
  const platform::Ticks local = BinaryDate::toLocal(stored);
  std::string text = CivilTime::fromTicks(local).iso8601();
  if (BinaryDate::isLocal(stored)) text += offsetText(local - BinaryDate::utcTicks(stored));
  return text;
}

void flags(JsonObjectWriter& json, const char* key, const std::optional<std::vector<bool>>& values) {
  if (values) {
    // A list the profile does not hold comes out as null, which keeps it distinct from an empty
    // one.
    json.booleans(key, *values);
  } else {
    json.null(key);
  }
}

}  // namespace

int ProfileCommand::run(const CommandLine& /*line*/, std::ostream& out, std::ostream& err) {
  const std::string path = FileHandler::profilePath();
  std::error_code ec;
  // Looked at before reading, because reading makes the profile's folder.
  if (!std::filesystem::exists(path, ec)) {
    out << "null\n";
    return 0;
  }
  const std::unique_ptr<UserData> d = FileHandler::LoadUserData();
  if (!d) {
    const std::string reason = FileHandler::profileReadError().value_or("cannot be read");
    err << "beatclimb: " << displayText(path) << ": " << displayText(reason) << "\n";
    return 1;
  }
  JsonObjectWriter json;
  // energyDate is lastEnergyTime in readable form; the stored number is written next to it
  // unchanged.
  json.integer("gems", d->gems)
      .integer("notes", d->noteGems)
      .integer("energy", d->energy)
      .string("energyDate", energyDate(d->lastEnergyTime))
      .integer("lastEnergyTime", d->lastEnergyTime)
      .integer("residualEnergyTime", d->residualEnergyTime);
  flags(json, "themesUnlocked", d->themesUnlocked);
  json.integer("themeSelected", d->themeSelected);
  flags(json, "charStylesUnlocked", d->charStylesUnlocked);
  json.integer("charStyleSelected", d->charStyleSelected)
      .numbers("themeColor_1", d->themeColor_1)
      .numbers("themeColor_2", d->themeColor_2)
      .numbers("themeColor_1_fade", d->themeColor_1_fade)
      .numbers("themeColor_2_fade", d->themeColor_2_fade);
  out << json.str() << "\n";
  return 0;
}

}  // namespace beatclimb
