/*
 * Keeps the latest stereo frames in two rings sharing one write slot, with a single lock held
 * across each push or read so that the channels stay in step.
 */
#include "platform/sound/OutputHistory.h"

#include <algorithm>
#include <cassert>

namespace platform {

void OutputHistory::push(std::span<const float> stereo) {
  std::size_t frames = stereo.size() / kChannels;
  std::size_t first = 0;
  // A block longer than the ring only leaves its tail behind.
  if (frames > kCapacity) {
    // For 1500 frames, first becomes 476 and frames 476 to 1499 are stored.
    first = frames - kCapacity;
    frames = kCapacity;
  }
  std::lock_guard lock(mutex_);
  for (std::size_t f = first; f < first + frames; ++f) {
    rings_[0][next_] = stereo[f * kChannels];
    rings_[1][next_] = stereo[f * kChannels + 1];
    next_ = (next_ + 1) % kCapacity;
  }
}

void OutputHistory::latest(int channel, std::span<float> out) const {
  assert(channel >= 0 && channel < kChannels);
  const std::size_t count = std::min(out.size(), kCapacity);
  std::lock_guard lock(mutex_);
  const auto& ring = rings_[static_cast<std::size_t>(channel)];
  // Steps back from the write slot to the oldest wanted sample; adding kCapacity first avoids
  // going below zero: next_ 10 and count 100 give slot 934.
  std::size_t slot = (next_ + kCapacity - count) % kCapacity;
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = ring[slot];
    slot = (slot + 1) % kCapacity;
  }
}

}  // namespace platform
