#include "analysis/BeatDetector.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioSource.h"

namespace beatclimb {
namespace {

struct BandLayout {
  int firstBin;
  int bins;
};

// sub_bass, bass, low_midrange, midrange, upper_midrange, presence. The
// overlaps are part of the detector's character (a bass note that spills into
// bins 2-3 also fires sub_bass), and the saved levels were made with them.
constexpr std::array<BandLayout, BeatDetector::kBands> kBandLayout{
    {{0, 4}, {2, 8}, {9, 11}, {20, 64}, {84, 86}, {169, 86}}};
constexpr int kBinsUsed = 169 + 86;

constexpr int kHalfWindow = BeatDetector::thresholdWindowSize / 2;

}  // namespace

BeatDetector::BeatDetector() { refresh(); }

template <class Self>
auto& BeatDetector::band(Self& self, int index, bool prev) {
  switch (index) {
    case 0: return prev ? self.sub_bass_prev : self.sub_bass;
    case 1: return prev ? self.bass_prev : self.bass;
    case 2: return prev ? self.low_midrange_prev : self.low_midrange;
    case 3: return prev ? self.midrange_prev : self.midrange;
    case 4: return prev ? self.upper_midrange_prev : self.upper_midrange;
    default: assert(index == 5); return prev ? self.presence_prev : self.presence;
  }
}

void BeatDetector::setCurrentSpectrum(std::span<const float> spectrum) {
  assert(spectrum.size() >= static_cast<std::size_t>(kBinsUsed));
  for (int k = 0; k < kBands; ++k) {
    std::vector<float>& current = band(*this, k, false);
    // The old current values become the previous ones; swapping saves a copy.
    current.swap(band(*this, k, true));
    const std::size_t first = static_cast<std::size_t>(kBandLayout[static_cast<std::size_t>(k)].firstBin);
    std::copy_n(spectrum.begin() + static_cast<std::ptrdiff_t>(first), current.size(), current.begin());
  }
}

void BeatDetector::analyzeSpectrum(std::span<const float> spectrum, float time) {
  setCurrentSpectrum(spectrum);
  spectralFluxSamples.emplace_back(time);
  const int count = static_cast<int>(spectralFluxSamples.size());
  for (int k = 0; k < kBands; ++k) {
    spectralFluxSamples.back().spectralFlux[static_cast<std::size_t>(k)] =
        calculateRectifiedSpectralFlux(GetRangeByIndex(k, false), GetRangeByIndex(k, true));
    if (count < thresholdWindowSize) continue;
    // Frame p is settled once p + 14 exists: its window of 29 frames ends
    // just before the newest one. Its pruned value completes the neighbours
    // of p - 1, whose peak is decided now.
    const int p = indexToProcess;
    SpectralFluxInfo& record = spectralFluxSamples[static_cast<std::size_t>(p)];
    record.threshold[static_cast<std::size_t>(k)] = getFluxThreshold(p, k);
    record.prunedSpectralFlux[static_cast<std::size_t>(k)] = getPrunedSpectralFlux(p, k);
    if (isPeak(p - 1, k)) spectralFluxSamples[static_cast<std::size_t>(p - 1)].isPeak[static_cast<std::size_t>(k)] = true;
    if (k == kBands - 1) ++indexToProcess;
  }
}

std::span<const float> BeatDetector::GetRangeByIndex(int index, bool prev) const {
  if (index < 0 || index >= kBands) return {};
  return band(*this, index, prev);
}

float BeatDetector::calculateRectifiedSpectralFlux(std::span<const float> curSpec, std::span<const float> prevSpec) {
  assert(curSpec.size() == prevSpec.size());
  float sum = 0;
  for (std::size_t j = 0; j < curSpec.size(); ++j) sum += std::max(0.0f, curSpec[j] - prevSpec[j]);
  return sum;
}

float BeatDetector::getFluxThreshold(int spectralFluxIndex, int k) const {
  const int count = static_cast<int>(spectralFluxSamples.size());
  const int lo = std::max(0, spectralFluxIndex - kHalfWindow);
  const int hi = std::min(count - 1, spectralFluxIndex + kHalfWindow);
  // An empty window (a list of one frame) has no mean; 0 keeps NaN out of the records.
  if (hi <= lo) return 0;
  float sum = 0;
  for (int i = lo; i < hi; ++i) sum += spectralFluxSamples[static_cast<std::size_t>(i)].spectralFlux[static_cast<std::size_t>(k)];
  const float mean = sum / static_cast<float>(hi - lo);
  return mean * thresholdMultiplier[static_cast<std::size_t>(k)];
}

float BeatDetector::getPrunedSpectralFlux(int spectralFluxIndex, int k) const {
  const SpectralFluxInfo& record = spectralFluxSamples[static_cast<std::size_t>(spectralFluxIndex)];
  return std::max(0.0f, record.spectralFlux[static_cast<std::size_t>(k)] - record.threshold[static_cast<std::size_t>(k)]);
}

bool BeatDetector::isPeak(int spectralFluxIndex, int k) const {
  const int count = static_cast<int>(spectralFluxSamples.size());
  if (spectralFluxIndex < 1 || spectralFluxIndex + 1 >= count) return false;
  const auto pruned = [&](int i) {
    return spectralFluxSamples[static_cast<std::size_t>(i)].prunedSpectralFlux[static_cast<std::size_t>(k)];
  };
  const float here = pruned(spectralFluxIndex);
  return here > pruned(spectralFluxIndex + 1) && here > pruned(spectralFluxIndex - 1);
}

void BeatDetector::setDetector(const platform::AudioSource& src) {
  samplingRate = src.clip() ? src.clip()->frequency() / 2 : 0;
}

void BeatDetector::refresh() {
  spectralFluxSamples.clear();
  for (int k = 0; k < kBands; ++k) {
    const auto size = static_cast<std::size_t>(kBandLayout[static_cast<std::size_t>(k)].bins);
    band(*this, k, false).assign(size, 0.0f);
    band(*this, k, true).assign(size, 0.0f);
  }
  indexToProcess = kHalfWindow;
}

}  // namespace beatclimb
