#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "storage/Decoded.h"
#include "storage/LevelData.h"

namespace beatclimb {

// The level record in its stored form: LevelData with its beat records,
// sub-levels and their obstacles, gems and pads.
struct LevelDataFormat {
  static std::vector<std::uint8_t> encode(const LevelDataView& level);
  static Decoded<LevelData> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace beatclimb
