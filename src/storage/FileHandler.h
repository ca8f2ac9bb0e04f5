#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analysis/SpectrumFrame.h"
#include "levelgen/Level.h"
#include "platform/core/LocalTime.h"
#include "platform/render/Color.h"
#include "storage/LevelData.h"
#include "storage/LevelScoreData.h"
#include "storage/UserData.h"

namespace beatclimb {

// Owns every save path and every read and write of a save file. Files live
// under the persistent data directory:
//   /songs/<song key>/level_data.vqx, level_version.vqx, spectrum_data.vqx,
//   user_data.vqx (the song's best score), and /user/USER_DATA.vqx (profile).
// The per-song operations without a path work on the current song
// (References::currentSong) and create its folder first, readers included.
//
// Each call opens, reads or writes and closes its files and keeps nothing.
// A missing file reads as null (or -1 for a version); so does one that
// cannot be read, which is also logged once as "storage: <file>: <reason>".
// Saves replace a file only once the new one is complete on disk, and
// return false (logged the same way) when they could not write it.
class FileHandler {
 public:
  static bool isLevelSaved(const std::string& songPath);
  // A cached level is usable when its file exists and it was made with this
  // build's format version exactly.
  static bool isLevelUsable(const std::string& songPath);
  static void CreateDirectoryIfNotExists();

  static bool saveLevel(const Level& level);
  static std::unique_ptr<LevelData> loadLevel();
  static float GetLevelVersion(const std::string& songPath);

  static bool saveSpectrumData(const SpectrumList& spectrum);
  static std::optional<SpectrumList> getCurrentSpectrumData();

  // Keeps the best distance: writes only when score beats the stored one.
  static bool saveLevelScore(int score);
  static std::unique_ptr<LevelScoreData> LoadLevelScore();

  static std::unique_ptr<UserData> LoadUserData();
  static bool saveUserData(const UserData& data);

  static std::string songKey(const std::string& songPathOrName);
  // base + "/songs/" + the current song's key
  static std::string songFolder();
  static std::string userFolder();

  // The profile store. Each operation reads the profile, changes the named
  // members (or builds a new profile when there is none) and writes the
  // whole profile back once; nothing is cached between calls. The writes
  // return false (logged) when the profile could not be written. Dates are
  // local wall-clock ticks (platform::LocalTime::nowLocal()).
  static bool saveUserData(int gems, int noteGems);  // deltas
  static bool saveCurrentTheme(platform::Color color1, platform::Color color2, platform::Color color3,
                               platform::Color color4);
  static bool saveThemeData(int id, bool purchased);
  static bool saveCharacterStyleData(int id, bool purchased);
  static bool saveEnergyData(int energy);
  // residualTime -1: the seconds elapsed since the stored date.
  static bool saveEnergyDate(platform::Ticks date, int residualTime, bool saveDate);
  // (elapsed seconds since the stored energy date, residual seconds), both
  // at least 0; none without a profile.
  static std::optional<std::pair<double, double>> GetSecondsFromLastEnergyDate();
  static int CalculateCurrentEnergy(int pastEnergy);
  static UserData::Color ColorToFloat(platform::Color color);
  static platform::Color FloatToColor(const UserData::Color& f);

  // A profile file that is there but cannot be read is never overwritten:
  // the first write after it moves it aside (USER_DATA.vqx.unreadable-<local
  // date>) and leaves a message for the player, which this hands out once;
  // nullopt when there is none.
  static std::optional<std::string> takeProfileNotice();
  // Why the profile file cannot be read ("truncated at byte 12"); nullopt
  // when it reads, or when there is no profile file at all.
  static std::optional<std::string> profileReadError();
  static std::string profilePath();

 private:
  // Moves an unreadable profile aside before a write replaces it; false
  // (logged) when it is unreadable and could not be moved, and the write must
  // not happen.
  static bool keepUnreadableProfileAside();
};

}  // namespace beatclimb
