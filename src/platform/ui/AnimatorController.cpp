/*
 * Interpolates a track's keys linearly and holds the end values outside them.
 */
#include <cmath>

#include "platform/ui/AnimatorController.h"

namespace platform {

float AnimationTrack::valueAt(float seconds) const {
  if (keys.empty()) return 0;
  if (seconds <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    // The search relies on keys in ascending time.
    if (seconds <= b.time) {
      const float span = b.time - a.time;
      // From 0 at 0 s to 1.1 at 0.2 s, 0.1 s reads 0.55.
      return span > 0 ? a.value + (b.value - a.value) * (seconds - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace platform
