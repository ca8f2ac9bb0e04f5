#pragma once

#include <array>

namespace beatclimb {

// The beat record of one spectrum frame. Saved with the level under these
// member names, in this order.
struct SpectralFluxInfo {
  static constexpr int kBands = 6;

  float time = 0;                                   // seconds, the frame's first sample
  std::array<float, kBands> spectralFlux{};         // rectified flux per band
  std::array<float, kBands> threshold{};            // adaptive threshold; 0 until processed
  std::array<float, kBands> prunedSpectralFlux{};   // max(0, flux - threshold); 0 until processed
  std::array<bool, kBands> isPeak{};                // onset in that band
  bool isLevitationTime = false;                    // set by the generator's levitation pass

  SpectralFluxInfo() = default;
  explicit SpectralFluxInfo(float t) : time(t) {}
};

}  // namespace beatclimb
