// FileHandler's reads for the song list: cheap enough for every row that
// comes into view, and side-effect free, because a menu showing a thousand
// songs must not leave a thousand empty song folders behind.
#include <optional>

#include "platform/core/Log.h"
#include "storage/CacheLimits.h"
#include "storage/FileHandler.h"
#include "storage/SaveFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongCacheQuickCheck.h"

namespace beatclimb {

SongCacheStatus FileHandler::quickSongCacheStatus(const std::string& songPath) {
  return SongCacheQuickCheck::run(songFolderOf(songPath), songPath);
}

std::optional<int> FileHandler::bestScoreOf(const std::string& songPath) {
  const std::string path = songFolderOf(songPath) + "/user_data.vqx";
  std::string error;
  const std::optional<MappedFile> file = SaveFile::read(path, CacheLimits::kMaxSmallRecordBytes, error);
  if (!file) {
    if (!error.empty()) platform::Log::write("storage: user_data.vqx: " + error);
    return std::nullopt;
  }
  const Decoded<LevelScoreData> score = SmallRecordFormat::decodeScore(file->bytes());
  if (!score) {
    platform::Log::write("storage: user_data.vqx: " + score.error);
    return std::nullopt;
  }
  return score.value->distance;
}

}  // namespace beatclimb
