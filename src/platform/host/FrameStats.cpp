#include "platform/host/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frames reserved up front: a minute at 60 frames a second, so a normal song
// grows the lists a handful of times, never in a hot frame of its own.
constexpr std::size_t kReservedFrames = 3600;
}  // namespace

FrameStats::FrameStats() {
  work_.reserve(kReservedFrames);
  draw_.reserve(kReservedFrames);
}

void FrameStats::add(double workMs, double drawMs) {
  work_.push_back(static_cast<float>(workMs));
  draw_.push_back(static_cast<float>(drawMs));
}

void FrameStats::clear() {
  work_.clear();
  draw_.clear();
}

double FrameStats::percentile(const std::vector<float>& values, double p) {
  if (values.empty()) return 0;
  std::vector<float> sorted = values;
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

}  // namespace platform
