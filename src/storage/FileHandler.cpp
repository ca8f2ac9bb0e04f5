#include "storage/FileHandler.h"

#include <filesystem>
#include <system_error>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "storage/LevelDataFormat.h"
#include "storage/SaveFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongKey.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"

namespace beatclimb {
namespace {

constexpr const char* kLevelFile = "/level_data.vqx";
constexpr const char* kVersionFile = "/level_version.vqx";
constexpr const char* kSpectrumFile = "/spectrum_data.vqx";
constexpr const char* kScoreFile = "/user_data.vqx";
constexpr const char* kProfileFile = "/USER_DATA.vqx";

std::string base() { return platform::DataPath::persistentDataPath(); }
std::string songsFolder() { return base() + "/songs/"; }
std::string folderOfPath(const std::string& songPath) { return songsFolder() + SongKey::fromPath(songPath); }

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
std::optional<T> readFile(const std::string& path, Decode decode) {
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes = SaveFile::read(path, error);
  if (!bytes) {
    if (!error.empty()) logProblem(path, error);
    return std::nullopt;
  }
  Decoded<T> record = decode(*bytes);
  if (!record) logProblem(path, record.error);
  return std::move(record.value);
}

template <class T>
std::unique_ptr<T> owned(std::optional<T> value) {
  return value ? std::make_unique<T>(std::move(*value)) : nullptr;
}

}  // namespace

std::string FileHandler::songKey(const std::string& songPathOrName) { return SongKey::fromPath(songPathOrName); }

std::string FileHandler::songFolder() { return songsFolder() + SongKey::fromName(References::currentSong); }

std::string FileHandler::userFolder() { return base() + "/user"; }

void FileHandler::CreateDirectoryIfNotExists() {
  // Failures show up when a file is written in the folder, and are reported there.
  std::error_code ec;
  std::filesystem::create_directories(songsFolder(), ec);
  std::filesystem::create_directory(songFolder(), ec);
}

bool FileHandler::isLevelSaved(const std::string& songPath) {
  std::error_code ec;
  return std::filesystem::exists(folderOfPath(songPath) + kLevelFile, ec);
}

bool FileHandler::isLevelUsable(const std::string& songPath) {
  return isLevelSaved(songPath) && GetLevelVersion(songPath) == References::VERSION;
}

bool FileHandler::saveLevel(const Level& level) {
  CreateDirectoryIfNotExists();
  const std::string folder = songFolder();
  // Level first, then the version: a version file never vouches for a level
  // that did not get written.
  if (!writeFile(folder + kLevelFile, LevelDataFormat::encode(LevelDataView(level)))) return false;
  return writeFile(folder + kVersionFile, SmallRecordFormat::encode(VersionData{}));
}

std::unique_ptr<LevelData> FileHandler::loadLevel() {
  CreateDirectoryIfNotExists();
  return owned(readFile<LevelData>(songFolder() + kLevelFile, LevelDataFormat::decode));
}

float FileHandler::GetLevelVersion(const std::string& songPath) {
  const auto record = readFile<VersionData>(folderOfPath(songPath) + kVersionFile, SmallRecordFormat::decodeVersion);
  return record ? record->version : -1.0f;
}

bool FileHandler::saveSpectrumData(const SpectrumList& spectrum) {
  CreateDirectoryIfNotExists();
  // Some 19 MB for a song: streamed into the file rather than built whole first.
  const std::string path = songFolder() + kSpectrumFile;
  std::string error;
  const auto produce = [&](const SaveFile::ByteSink& sink) { SpectrumDataFormat::encode(&spectrum, sink); };
  if (SaveFile::write(path, produce, error)) return true;
  logProblem(path, error);
  return false;
}

std::optional<SpectrumList> FileHandler::getCurrentSpectrumData() {
  CreateDirectoryIfNotExists();
  auto record = readFile<SpectrumData>(songFolder() + kSpectrumFile, SpectrumDataFormat::decode);
  if (!record) return std::nullopt;
  return std::move(record->spectrum);
}

bool FileHandler::saveLevelScore(int score) {
  std::unique_ptr<LevelScoreData> record = LoadLevelScore();
  if (record && record->distance >= score) return true;
  if (!record) record = std::make_unique<LevelScoreData>(score);
  record->distance = score;
  return writeFile(songFolder() + kScoreFile, SmallRecordFormat::encode(*record));
}

std::unique_ptr<LevelScoreData> FileHandler::LoadLevelScore() {
  CreateDirectoryIfNotExists();
  return owned(readFile<LevelScoreData>(songFolder() + kScoreFile, SmallRecordFormat::decodeScore));
}

std::unique_ptr<UserData> FileHandler::LoadUserData() {
  std::error_code ec;
  std::filesystem::create_directories(userFolder(), ec);
  return owned(readFile<UserData>(userFolder() + kProfileFile, UserDataFormat::decode));
}

bool FileHandler::saveUserData(const UserData& data) {
  if (!keepUnreadableProfileAside()) return false;
  std::error_code ec;
  std::filesystem::create_directories(userFolder(), ec);
  return writeFile(userFolder() + kProfileFile, UserDataFormat::encode(data));
}

}  // namespace beatclimb
