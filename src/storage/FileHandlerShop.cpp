// The shop's purchase and the first start's profile, each one write.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "storage/BinaryDate.h"
#include "storage/FileHandler.h"
#include "storage/ProfileWriteBehind.h"

namespace beatclimb {
namespace {

// Flags are indexed by id and never shrink: an item bought stays bought.
void flagOwned(std::optional<std::vector<bool>>& flags, std::size_t count, int id) {
  if (!flags) flags.emplace();
  const std::size_t needed = std::max(count, static_cast<std::size_t>(id) + 1);
  if (flags->size() < needed) flags->resize(needed, false);
  (*flags)[static_cast<std::size_t>(id)] = true;
}

}  // namespace

bool FileHandler::savePurchase(ShopItemKind kind, int id, bool costsNotes, int price) {
  if (id < 0 || price < 0) return false;
  std::unique_ptr<UserData> d = LoadUserData();
  if (!d) return false;
  int& balance = costsNotes ? d->noteGems : d->gems;
  if (balance < price) return false;
  balance -= price;
  const bool theme = kind == ShopItemKind::Theme;
  const int count = theme ? References::themeCount : References::charStyleCount;
  auto& flags = theme ? d->themesUnlocked : d->charStylesUnlocked;
  const std::size_t items = static_cast<std::size_t>(std::max(count, 0));
  flagOwned(flags, items, id);
  // The selection stays what it is, and counts as owned: the game's own
  // sequence writes it back flagged, and a selected item is always owned.
  const int selected = theme ? d->themeSelected : d->charStyleSelected;
  if (selected >= 0) flagOwned(flags, items, selected);
  return saveUserData(*d);
}

}  // namespace beatclimb

namespace beatclimb {

void FileHandler::startFirstProfile(UserData profile, platform::Ticks energyDate) {
  std::error_code ec;
  const bool there = std::filesystem::exists(profilePath(), ec) || ec;
  if (there) {
    saveFirstProfile(std::move(profile), energyDate);
    return;
  }
  UserData written = profile;
  written.lastEnergyTime = BinaryDate::fromLocal(energyDate);
  ProfileWriteBehind::start(std::move(written), [profile = std::move(profile), energyDate] {
    if (!saveFirstProfile(profile, energyDate)) {
      platform::Log::write("storage: the first profile could not be written; the next start makes it again");
    }
  });
}

bool FileHandler::saveFirstProfile(UserData profile, platform::Ticks energyDate) {
  // saveUserData moves a profile that is there but cannot be read aside
  // first: a first-start profile never silently replaces the player's.
  if (LoadUserData()) return false;
  profile.lastEnergyTime = BinaryDate::fromLocal(energyDate);
  return saveUserData(profile);
}

}  // namespace beatclimb
