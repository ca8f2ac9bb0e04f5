#include "app/autopilot/BeatTrack.h"

#include <climits>
#include <cmath>
#include <cstddef>

#include "levelgen/Level.h"

namespace beatclimb::autopilot {
namespace {

// The share of the sliding speed each band's beat adds on a wall, as the
// controller's SlideToBeat gives it: bass, midrange, upper midrange.
constexpr float kBassShare = 0.5f;
constexpr float kMidShare = 1.0f / 3.0f;
constexpr float kUpperMidShare = 0.25f;
constexpr int kBass = 1;
constexpr int kMid = 3;
constexpr int kUpperMid = 4;

}  // namespace

BeatTrack::BeatTrack(const Level* level, float slidingSpeed)
    : level_(level),
      slidingSpeed_(slidingSpeed),
      frames_(level ? static_cast<int>(level->spectralFluxSamples.size()) : 0),
      length_(level ? level->clipLength() : 0) {
  if (!(length_ > 0)) frames_ = 0;
  if (frames_ > 0) framesPerSecond_ = static_cast<float>(frames_) / length_;
}

int BeatTrack::indexAt(float songTime) const {
  if (empty()) return -1;
  // Level::GetIndexFromTime's own arithmetic (it asks the clip its length
  // every time, which the planner, asking for every step it predicts,
  // cannot afford): the same frames per second, floored, capped at the last.
  const float floored = std::floor(framesPerSecond_ * songTime);
  const int last = frames_ - 1;
  if (std::isnan(floored)) return 0;
  if (floored >= static_cast<float>(last)) return last;
  if (floored <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(floored);
}

float BeatTrack::boostAt(int index) const {
  if (empty() || index < 0 || index >= frames_) return 0;
  const auto& peaks = level_->spectralFluxSamples[static_cast<std::size_t>(index)].isPeak;
  float boost = 0;
  if (peaks[kBass]) boost += slidingSpeed_ * kBassShare;
  if (peaks[kUpperMid]) boost += slidingSpeed_ * kUpperMidShare;
  if (peaks[kMid]) boost += slidingSpeed_ * kMidShare;
  return boost;
}

bool BeatTrack::levitationAt(int index) const {
  if (empty() || index < 0 || index >= frames_) return false;
  return level_->spectralFluxSamples[static_cast<std::size_t>(index)].isLevitationTime;
}

float BeatTrack::levitationEnd(int index) const {
  if (!levitationAt(index)) return -1;
  int i = index;
  while (i < frames_ && levitationAt(i)) ++i;
  return timeOfIndex(i);
}

int BeatTrack::nextLevitation(int index, int frames) const {
  if (empty()) return -1;
  for (int i = index < 0 ? 0 : index; i < frames_ && i < index + frames; ++i)
    if (levitationAt(i)) return i;
  return -1;
}

float BeatTrack::timeOfIndex(int index) const {
  if (empty()) return 0;
  // The lookup floors (frames / length) x time; a hair past the exact
  // product lands in the frame itself, not in the one before it.
  constexpr float kInside = 1e-4f;
  return (static_cast<float>(index) + kInside) * length_ / static_cast<float>(frames_);
}

}  // namespace beatclimb::autopilot
