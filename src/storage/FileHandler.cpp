/*
 * Turns a song or the profile into a path under the data directory and moves records between that
 * path and memory. Reads go through a size limit and a decoder, and a failure becomes an empty
 * result plus a log line. The saves of single files run under the folder's lock, and those of a
 * cache file drop the cache record first; the song cache as a whole is left to SongCacheCheck and
 * SongCacheWriter. Profile calls turn to ProfileWriteBehind before the disk, because a first
 * profile may still be on its way there. No state is kept here: the current song is read afresh
 * from References.
 */
#include "storage/FileHandler.h"

#include <filesystem>
#include <system_error>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "storage/CacheLimits.h"
#include "storage/FolderLock.h"
#include "storage/LevelDataFormat.h"
#include "storage/ProfileWriteBehind.h"
#include "storage/SaveFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongCacheCheck.h"
#include "storage/SongCacheRecord.h"
#include "storage/SongCacheWriter.h"
#include "storage/SongKey.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/SystemError.h"
#include "storage/UserDataFormat.h"

namespace beatclimb {
namespace {

// Each name starts with the separator because it is appended straight to a folder path. The score
// and profile names differ only in case, and what keeps them apart is their folders: the song's
// own and /user.
constexpr const char* kLevelFile = "/level_data.vqx";
constexpr const char* kVersionFile = "/level_version.vqx";
constexpr const char* kSpectrumFile = "/spectrum_data.vqx";
constexpr const char* kScoreFile = "/user_data.vqx";
constexpr const char* kProfileFile = "/USER_DATA.vqx";

// Without a trailing separator, so that no path here holds "//" (a data
// directory of "/" would otherwise give "//songs/...").
std::string base() {
  std::string path = platform::DataPath::persistentDataPath();
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}
std::string songsFolder() { return base() + "/songs"; }

// Logs only the last path component, so the data directory stays out of the message; a path
// without a slash is logged whole.
void logProblem(const std::string& path, const std::string& reason) {
  const std::size_t slash = path.find_last_of('/');
  platform::Log::write("storage: " + path.substr(slash == std::string::npos ? 0 : slash + 1) + ": " + reason);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  if (SaveFile::write(path, bytes, error)) return true;
  logProblem(path, error);
  return false;
}

// Reads and decodes one file; null when it is missing or unreadable.
template <class T, class Decode>
std::optional<T> readFile(const std::string& path, std::uint64_t maxBytes, Decode decode) {
  std::string error;
  // An empty result with an empty error is the quiet case, such as a file that does not exist yet;
  // only a result with a reason is logged.
  const std::optional<MappedFile> file = SaveFile::read(path, maxBytes, error);
  if (!file) {
    if (!error.empty()) logProblem(path, error);
    return std::nullopt;
  }
  Decoded<T> record = decode(file->bytes());
  // No early return is needed: a failed decode has no value, so the line below hands back an empty
  // optional.
  if (!record) logProblem(path, record.error);
  return std::move(record.value);
}

template <class T>
std::unique_ptr<T> owned(std::optional<T> value) {
  return value ? std::make_unique<T>(std::move(*value)) : nullptr;
}

// Runs a write in folder while holding its lock, after removing what
// crashed writers left there. False (and logged) when the lock cannot be had.
template <class F>
bool underLock(const std::string& folder, F&& write) {
  std::string error;
  // The lock has to stay a named local: it is held until this function returns, and so covers both
  // the clean-up and the write.
  const std::optional<FolderLock> lock = FolderLock::acquire(folder, error);
  if (!lock) {
    platform::Log::write("storage: " + error);
    return false;
  }
  SaveFile::removeLeftovers(folder);
  return write();
}

// The record vouches for the three files as they were; a single-file save
// changes one of them, so the record goes first.
bool removeRecord(const std::string& folder) {
  std::string error;
  const std::string path = folder + "/" + SongCacheRecord::kFileName;
  if (SaveFile::remove(path, error)) return true;
  logProblem(path, error);
  return false;
}

// A null clip gives no length, which tells SongCacheCheck to leave the clip out of its comparison.
std::optional<SongLength> lengthOf(const platform::AudioClip* clip) {
  if (!clip) return std::nullopt;
  return SongLength{clip->samples(), clip->channels(), clip->frequency()};
}

}  // namespace

std::string FileHandler::songKey(const std::string& songPathOrName) { return SongKey::fromPath(songPathOrName); }

// Follows References::currentSong at the moment of the call, so a method that needs one folder for
// several files should ask once and keep the string.
std::string FileHandler::songFolder() { return songsFolder() + "/" + SongKey::fromName(References::currentSong); }

std::string FileHandler::songFolderOf(const std::string& songPath) {
  return songsFolder() + "/" + SongKey::fromPath(songPath);
}

std::string FileHandler::userFolder() { return base() + "/user"; }

void FileHandler::CreateDirectoryIfNotExists() {
  // Failures show up when a file is written in the folder, and are reported there.
  std::error_code ec;
  // The order matters: create_directory makes a single level only, so the songs folder must be
  // there before the song's own.
  std::filesystem::create_directories(songsFolder(), ec);
  std::filesystem::create_directory(songFolder(), ec);
}

bool FileHandler::isLevelSaved(const std::string& songPath) {
  std::error_code ec;
  // With an error code passed in, exists does not throw on a file system error but answers false,
  // so the song then shows as not saved.
  return std::filesystem::exists(songFolderOf(songPath) + kLevelFile, ec);
}

SongCacheStatus FileHandler::songCacheStatus(const std::string& songPath, const platform::AudioClip* clip) {
  return SongCacheCheck::run(songFolderOf(songPath), songPath, lengthOf(clip), false).status;
}

std::unique_ptr<LevelData> FileHandler::loadUsableLevel(const std::string& songPath, const platform::AudioClip* clip,
                                                        SongCacheStatus& status) {
  // The final true asks the check to hand over the level it has read; songCacheStatus passes false
  // because it needs the status alone.
  SongCacheCheck::Result result = SongCacheCheck::run(songFolderOf(songPath), songPath, lengthOf(clip), true);
  status = std::move(result.status);
  return owned(std::move(result.level));
}

FileHandler::SaveOutcome FileHandler::saveSongCache(const std::string& songPath, const platform::AudioClip& clip,
                                                    const Level& level, const SpectrumList& spectrum) {
  SaveOutcome out;
  const std::string folder = songFolderOf(songPath);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    out.reason = "cannot create the song folder: " + SystemError::reason(ec.value());
  } else {
    // The optional from lengthOf is always filled here, since the address of a reference is not
    // null.
    const SongCacheWriter::Outcome written = SongCacheWriter::write(folder, songPath, *lengthOf(&clip), level, spectrum);
    out.saved = written.saved;
    out.reason = written.reason;
  }
  // Both ways to fail, the folder and the writer, meet here, so the caller's reason and the log
  // line are the same text.
  if (!out.saved) platform::Log::write("storage: " + out.reason);
  return out;
}

bool FileHandler::saveLevel(const Level& level) {
  CreateDirectoryIfNotExists();
  const std::string folder = songFolder();
  // The chain stops at the first failure. If the record cannot be removed, neither file is
  // touched; if a later write fails, the record is already gone and the cache counts as unusable
  // rather than half right.
  return underLock(folder, [&] {
    // Level first, then the version: a version file never vouches for a
    // level that did not get written.
    return removeRecord(folder) && writeFile(folder + kLevelFile, LevelDataFormat::encode(LevelDataView(level))) &&
           writeFile(folder + kVersionFile, SmallRecordFormat::encode(VersionData{}));
  });
}

std::unique_ptr<LevelData> FileHandler::loadLevel() {
  CreateDirectoryIfNotExists();
  return owned(readFile<LevelData>(songFolder() + kLevelFile, CacheLimits::kMaxLevelFileBytes, LevelDataFormat::decode));
}

float FileHandler::GetLevelVersion(const std::string& songPath) {
  // Takes a path and does not create the song's folder, unlike the readers that work on the
  // current song.
  const auto record = readFile<VersionData>(songFolderOf(songPath) + kVersionFile, CacheLimits::kMaxSmallRecordBytes,
                                            SmallRecordFormat::decodeVersion);
  return record ? record->version : -1.0f;
}

bool FileHandler::saveSpectrumData(const SpectrumList& spectrum) {
  CreateDirectoryIfNotExists();
  const std::string folder = songFolder();
  return underLock(folder, [&] {
    if (!removeRecord(folder)) return false;
    // Some 19 MB for a song: streamed into the file rather than built whole first.
    const std::string path = folder + kSpectrumFile;
    std::string error;
    const auto produce = [&](const SaveFile::ByteSink& sink) { SpectrumDataFormat::encode(&spectrum, sink); };
    if (SaveFile::write(path, produce, error)) return true;
    logProblem(path, error);
    return false;
  });
}

std::optional<SpectrumList> FileHandler::getCurrentSpectrumData() {
  CreateDirectoryIfNotExists();
  // The frames are read in place: the list keeps the mapping (see SpectrumList).
  const std::string path = songFolder() + kSpectrumFile;
  std::string error;
  std::optional<MappedFile> file = SaveFile::read(path, CacheLimits::kMaxSpectrumFileBytes, error);
  if (!file) {
    if (!error.empty()) logProblem(path, error);
    return std::nullopt;
  }
  // The mapping moves into shared ownership before decoding, because the decoded frames point into
  // its bytes. Passing the pointer along lets the list keep those bytes alive after this function
  // returns; decoding from the local file first would tie the frames to an object about to go.
  const auto mapped = std::make_shared<const MappedFile>(std::move(*file));
  Decoded<SpectrumData> record = SpectrumDataFormat::decodeInPlace(mapped->bytes(), mapped);
  if (!record) {
    logProblem(path, record.error);
    return std::nullopt;
  }
  return std::move(record.value->spectrum);
}

bool FileHandler::saveLevelScore(int score) {
  CreateDirectoryIfNotExists();
  // Read and written under the lock, so that two runs ending at once keep the better score.
  return underLock(songFolder(), [&] {
    // LoadLevelScore takes no folder lock itself, so it can be called while this one is held.
    std::unique_ptr<LevelScoreData> record = LoadLevelScore();
    // A tie counts as kept: with 120 stored, a score of 120 returns true without writing, and 121
    // replaces it. True therefore means the best score is on disk, not that a write took place.
    if (record && record->distance >= score) return true;
    if (!record) record = std::make_unique<LevelScoreData>(score);
    record->distance = score;
    return writeFile(songFolder() + kScoreFile, SmallRecordFormat::encode(*record));
  });
}

std::unique_ptr<LevelScoreData> FileHandler::LoadLevelScore() {
  CreateDirectoryIfNotExists();
  return owned(readFile<LevelScoreData>(songFolder() + kScoreFile, CacheLimits::kMaxSmallRecordBytes,
                                        SmallRecordFormat::decodeScore));
}

std::unique_ptr<UserData> FileHandler::LoadUserData() {
  // A profile still being written in the background is newer than the file, so it wins; the caller
  // gets its own copy.
  if (std::optional<UserData> writing = ProfileWriteBehind::pending()) return std::make_unique<UserData>(*writing);
  std::error_code ec;
  std::filesystem::create_directories(userFolder(), ec);
  return owned(readFile<UserData>(userFolder() + kProfileFile, CacheLimits::kMaxProfileBytes, UserDataFormat::decode));
}

bool FileHandler::saveUserData(const UserData& data) {
  // Waiting comes first so that a background write of the first profile cannot land after this
  // save and replace newer data.
  ProfileWriteBehind::wait();
  std::error_code ec;
  std::filesystem::create_directories(userFolder(), ec);
  return underLock(userFolder(), [&] {
    // Moving an unreadable profile aside must succeed before the write; when it fails, the write
    // is skipped and the old file stays where it is.
    return keepUnreadableProfileAside() && writeFile(userFolder() + kProfileFile, UserDataFormat::encode(data));
  });
}

}  // namespace beatclimb
