#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analysis/SpectrumList.h"
#include "levelgen/Level.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/LocalTime.h"
#include "platform/render/Color.h"
#include "storage/LevelData.h"
#include "storage/LevelScoreData.h"
#include "storage/ShopItemKind.h"
#include "storage/SongCacheStatus.h"
#include "storage/UserData.h"

namespace beatclimb {

// Owns every save path and every read and write of a save file. Files live
// under the persistent data directory:
//   /songs/<song key>/level_data.vqx, level_version.vqx, spectrum_data.vqx,
//   user_data.vqx (the song's best score), and /user/USER_DATA.vqx (profile).
// Beside the three cache files a song folder holds our cache record
// (cache_record.txt, see SongCacheRecord) and the writers' lock file
// (cache.lock, see FolderLock).
// The per-song operations without a path work on the current song
// (References::currentSong) and create its folder first, readers included.
//
// Each call opens, reads or writes and closes its files and keeps nothing.
// A missing file reads as null (or -1 for a version); so does one that
// cannot be read, which is also logged once as "storage: <file>: <reason>".
// Saves replace a file only once the new one is complete on disk (the song
// cache's three files excepted: its record vouches for them, see
// SongCacheWriter), and return false (logged the same way) when they could
// not write it.
//
// The song cache (level, version and spectrum) is one unit: the game asks
// songCacheStatus or loadUsableLevel whether it may take it, and writes it
// with saveSongCache, which replaces the three files and the record as a
// whole or not at all, one writer per folder at a time. The loading screen's
// road, with the clip that the music loader left in the shared source:
//
//   SongCacheStatus status;
//   data = FileHandler::loadUsableLevel(path, clip.get(), status);
//   if (!data) {  // status.reason says why: analyse, generate, then
//     FileHandler::saveSongCache(path, *clip, level, AudioPreprocessing::scaledFFTSpec);
//   }
class FileHandler {
 public:
  // Whether the level data file exists (the menu's "Unsaved" mark, in the
  // game's rule; isLevelUsable is the stricter one).
  static bool isLevelSaved(const std::string& songPath);

  // The whole rule (SongCacheCheck): the game's version rule, and our record
  // agreeing with the song file, with the three files on disk and, when a
  // clip is given, with the clip's length; and the level reads. Never
  // creates anything.
  static SongCacheStatus songCacheStatus(const std::string& songPath, const platform::AudioClip* clip);
  static bool isLevelUsable(const std::string& songPath) { return songCacheStatus(songPath, nullptr).usable; }
  // The song list's cheap check of a row (SongCacheQuickCheck): the record,
  // the song file's fingerprint and the files' sizes, no checksums. Never
  // creates anything.
  static SongCacheStatus quickSongCacheStatus(const std::string& songPath);
  // The best score of the song at songPath, without making it the current
  // song and without creating its folder; none when there is no score file.
  static std::optional<int> bestScoreOf(const std::string& songPath);
  // The cached level when the cache is usable, else null with the reason in
  // status: the check reads the level anyway, so this reads it only once.
  static std::unique_ptr<LevelData> loadUsableLevel(const std::string& songPath, const platform::AudioClip* clip,
                                                    SongCacheStatus& status);

  struct SaveOutcome {
    bool saved = false;
    std::string reason;  // why not: "spectrum_data.vqx: cannot write: no space left on device"
  };
  // Writes level, version, spectrum and record of the song at songPath as
  // one cache (SongCacheWriter), and leaves the folder as it was when that
  // fails. Waits while another writer holds the folder; if that one left
  // exactly this cache, nothing is written again.
  static SaveOutcome saveSongCache(const std::string& songPath, const platform::AudioClip& clip, const Level& level,
                                   const SpectrumList& spectrum);

  static void CreateDirectoryIfNotExists();

  // The game's single-file saves, kept for their callers. Each one removes
  // the cache record first, so the cache counts as unusable until the next
  // saveSongCache.
  static bool saveLevel(const Level& level);
  static bool saveSpectrumData(const SpectrumList& spectrum);

  static std::unique_ptr<LevelData> loadLevel();
  static float GetLevelVersion(const std::string& songPath);
  static std::optional<SpectrumList> getCurrentSpectrumData();

  // Keeps the best distance: writes only when score beats the stored one.
  static bool saveLevelScore(int score);
  static std::unique_ptr<LevelScoreData> LoadLevelScore();

  static std::unique_ptr<UserData> LoadUserData();
  static bool saveUserData(const UserData& data);

  static std::string songKey(const std::string& songPathOrName);
  // base + "/songs/" + the current song's key
  static std::string songFolder();
  // base + "/songs/" + the key of the song at songPath
  static std::string songFolderOf(const std::string& songPath);
  static std::string userFolder();

  // The shop's and the first start's profile writes, each ONE write so that
  // nothing between its parts can leave the profile half changed.
  //
  // A purchase: the price taken from the gems (or notes), the item's unlock
  // flag set and the selected item of its kind flagged owned, the selection
  // itself unchanged. False, with nothing written, without a profile that
  // reads, with a balance below the price, or for a negative id or price.
  static bool savePurchase(ShopItemKind kind, int id, bool costsNotes, int price);
  // The first start's profile, written whole with energyDate (local
  // wall-clock ticks) as its energy date, only when there is no profile to
  // read; false, writing nothing, when one reads already.
  static bool saveFirstProfile(UserData profile, platform::Ticks energyDate);
  // saveFirstProfile on a worker thread (ProfileWriteBehind), when there is
  // no profile file at all: readers get the new profile at once, writers
  // wait for it. A file that is there (readable or not) is left to
  // saveFirstProfile here and now, which keeps the one that reads and moves
  // one that does not aside, telling the player. A write that fails is
  // logged; the next start makes the profile again.
  static void startFirstProfile(UserData profile, platform::Ticks energyDate);

  // The profile store. Each operation reads the profile, changes the named
  // members (or builds a new profile when there is none) and writes the
  // whole profile back once; nothing is cached between calls. The writes
  // return false (logged) when the profile could not be written. Dates are
  // local wall-clock ticks (platform::LocalTime::nowLocal()).
  static bool saveUserData(int gems, int noteGems);  // deltas
  static bool saveCurrentTheme(platform::Color color1, platform::Color color2, platform::Color color3,
                               platform::Color color4);
  // Select id and set its unlock flag; the flags grow to the item count and
  // to id + 1. A negative id is refused: false, nothing written.
  static bool saveThemeData(int id, bool purchased);
  static bool saveCharacterStyleData(int id, bool purchased);
  static bool saveEnergyData(int energy);
  // residualTime -1: the seconds elapsed since the stored date.
  static bool saveEnergyDate(platform::Ticks date, int residualTime, bool saveDate);
  // (elapsed seconds since the stored energy date, residual seconds), both
  // at least 0; none without a profile.
  static std::optional<std::pair<double, double>> GetSecondsFromLastEnergyDate();
  // The energy now, moving the clock on; with no profile, or one that cannot
  // be read, pastEnergy, and nothing is written.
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
