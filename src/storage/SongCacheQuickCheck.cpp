/*
 * Judges a cache folder from file sizes, the contents of its two small files and the song's
 * fingerprint, without opening the level or spectrum file. It returns at the first disagreement
 * with a reason, or a usable status with an empty one. The level's size is taken at the start but
 * can be compared only once the record has been decoded.
 */
#include "storage/SongCacheQuickCheck.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "pipeline/References.h"
#include "storage/CacheLimits.h"
#include "storage/MappedFile.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SongCacheRecord.h"
#include "storage/SongFingerprint.h"

namespace beatclimb {
namespace {

constexpr const char* kLevelFile = "level_data.vqx";
constexpr const char* kVersionFile = "level_version.vqx";
constexpr const char* kSpectrumFile = "spectrum_data.vqx";

SongCacheStatus refused(std::string reason) { return SongCacheStatus{false, std::move(reason)}; }

// The size of a regular file; nullopt when it is missing or something else.
std::optional<std::uint64_t> regularFileSize(const std::string& path) {
  struct stat st {};
  // A directory or device under the expected name counts as missing; stat follows links, so a link
  // to a regular file is accepted.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

SongCacheStatus SongCacheQuickCheck::run(const std::string& folder, const std::string& songPath) {
  const std::optional<std::uint64_t> levelBytes = regularFileSize(folder + "/" + kLevelFile);
  if (!levelBytes) return refused("no cached level");

  std::string error;
  const std::optional<MappedFile> versionFile =
      MappedFile::open(folder + "/" + kVersionFile, CacheLimits::kMaxSmallRecordBytes, error);
  // An empty error means that the file is not there; any other text is passed on after the file's
  // name. The record file below is treated alike.
  if (!versionFile) return refused(error.empty() ? "no version file" : std::string(kVersionFile) + ": " + error);
  const Decoded<VersionData> version = SmallRecordFormat::decodeVersion(versionFile->bytes());
  if (!version) return refused(std::string(kVersionFile) + ": " + version.error);
  if (version.value->version != References::VERSION) return refused("made with another format version");

  const std::optional<MappedFile> recordFile =
      MappedFile::open(folder + "/" + SongCacheRecord::kFileName, CacheLimits::kMaxCacheRecordBytes, error);
  if (!recordFile) return refused(error.empty() ? "no cache record" : std::string(SongCacheRecord::kFileName) + ": " + error);
  const Decoded<SongCacheRecord> decoded = SongCacheRecord::decode(recordFile->bytes());
  if (!decoded) return refused(decoded.error);
  const SongCacheRecord& record = *decoded.value;

  const std::optional<SongFingerprint> song = SongFingerprint::of(songPath, error);
  if (!song) return refused("the song file: " + error);
  // Size and fingerprint share one reason here, where the whole rule words them separately.
  if (song->bytes != record.songBytes || song->fingerprint != record.songFingerprint) {
    return refused("made from another song file");
  }

  // With 1472347 bytes recorded, a level file cut to 1472000 is refused here.
  if (*levelBytes != record.level.bytes) return refused(std::string(kLevelFile) + ": not the size the record says");
  // The version file is still mapped, so its size comes from the mapping and needs no second stat.
  if (versionFile->bytes().size() != record.version.bytes) {
    return refused(std::string(kVersionFile) + ": not the size the record says");
  }
  const std::optional<std::uint64_t> spectrumBytes = regularFileSize(folder + "/" + kSpectrumFile);
  if (!spectrumBytes) return refused(std::string(kSpectrumFile) + ": missing");
  if (*spectrumBytes != record.spectrum.bytes) {
    return refused(std::string(kSpectrumFile) + ": not the size the record says");
  }
  return SongCacheStatus{true, {}};
}

}  // namespace beatclimb
