#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/SpectrumFrame.h"
#include "storage/Decoded.h"
#include "storage/SpectrumData.h"

namespace beatclimb {

// The spectrum record in its stored form: a List<float[]>, one array per frame.
struct SpectrumDataFormat {
  // Writes a SpectrumData whose list is `spectrum` (nullptr: an absent list).
  static std::vector<std::uint8_t> encode(const SpectrumList* spectrum);
  static Decoded<SpectrumData> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace beatclimb
