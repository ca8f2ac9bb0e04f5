#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "storage/Decoded.h"
#include "storage/LevelScoreData.h"
#include "storage/VersionData.h"

namespace beatclimb {

// The two one-member records: the level version and the best score.
struct SmallRecordFormat {
  static std::vector<std::uint8_t> encode(const VersionData& record);
  static std::vector<std::uint8_t> encode(const LevelScoreData& record);
  static Decoded<VersionData> decodeVersion(std::span<const std::uint8_t> bytes);
  static Decoded<LevelScoreData> decodeScore(std::span<const std::uint8_t> bytes);
};

}  // namespace beatclimb
