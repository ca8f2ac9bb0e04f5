#pragma once

#include <array>
#include <span>
#include <vector>

#include "analysis/SpectralFluxInfo.h"

namespace platform {
class AudioSource;
}

namespace beatclimb {

// Onsets by spectral flux in six frequency bands. Fed one magnitude spectrum
// per 1024-sample block, in time order; for each frame it records the
// rectified flux per band, and for the frame 14 behind the newest an adaptive
// threshold, the flux above it and whether the frame before that is a local
// peak. One detector serves one analysis.
//
// Bands (bin k at k x sample rate / 1024 Hz); neighbours share bins 2-3, 9
// and 169, so a rise there counts in both bands:
//   0 sub_bass 0-3, 1 bass 2-9, 2 low_midrange 9-19, 3 midrange 20-83,
//   4 upper_midrange 84-169, 5 presence 169-254. Bins 255-512 are not used.
class BeatDetector {
 public:
  static constexpr int kBands = SpectralFluxInfo::kBands;
  static constexpr int numSamples = 1024;  // samples behind each spectrum; nothing here depends on it
  // Frames needed before the first threshold; half of it is the look-back.
  static constexpr int thresholdWindowSize = 30;

  BeatDetector();

  // Analyses the next frame: spectrum holds at least bins 0..254 (normally 513).
  void analyzeSpectrum(std::span<const float> spectrum, float time);

  const std::vector<SpectralFluxInfo>& Samples() const { return spectralFluxSamples; }

  // The current (prev false) or previous (prev true) values of band index;
  // empty for an index outside 0..5.
  std::span<const float> GetRangeByIndex(int index, bool prev) const;

  // Sum of the rises from prevSpec to curSpec; falls count as 0.
  static float calculateRectifiedSpectralFlux(std::span<const float> curSpec, std::span<const float> prevSpec);

  // thresholdMultiplier[k] x the mean band-k flux of frames
  // max(0, p - 15) .. min(count - 1, p + 15) - 1 (upper end excluded).
  float getFluxThreshold(int spectralFluxIndex, int k) const;
  // max(0, flux - threshold) of frame spectralFluxIndex in band k.
  float getPrunedSpectralFlux(int spectralFluxIndex, int k) const;
  // Strictly above both neighbours' pruned flux; false for a frame without
  // both neighbours.
  bool isPeak(int spectralFluxIndex, int k) const;

  // Sets samplingRate (half the clip's rate); nothing reads it.
  void setDetector(const platform::AudioSource& src);
  // Back to a fresh detector: no frames, previous bands zero.
  void refresh();

  std::array<float, kBands> thresholdMultiplier{3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f};
  int samplingRate = 0;

 private:
  void setCurrentSpectrum(std::span<const float> spectrum);
  // The band array by number, for const and non-const callers alike.
  template <class Self>
  static auto& band(Self& self, int index, bool prev);

  std::vector<SpectralFluxInfo> spectralFluxSamples;
  std::vector<float> sub_bass, bass, low_midrange, midrange, upper_midrange, presence;
  std::vector<float> sub_bass_prev, bass_prev, low_midrange_prev, midrange_prev, upper_midrange_prev, presence_prev;
  int indexToProcess = thresholdWindowSize / 2;
};

}  // namespace beatclimb
