#pragma once

#include <vector>

namespace beatclimb {

// One magnitude spectrum of 1024 mono samples: bins 0..512, bin k at
// k x sample rate / 1024 Hz. Files written elsewhere may hold other lengths,
// so the length is not fixed in the type.
using SpectrumFrame = std::vector<float>;
using SpectrumList = std::vector<SpectrumFrame>;

constexpr int kSpectrumBins = 513;

}  // namespace beatclimb
