/*
 * Brings settings into their allowed ranges and holds the one instance that the whole process
 * shares.
 */
#include "menu/Settings.h"

#include <algorithm>
#include <cmath>

namespace beatclimb {

Settings Settings::clamped() const {
  Settings s = *this;
  // std::clamp would pass a NaN through, since comparisons with it are false; NaN and infinities
  // become full volume instead.
  s.musicVolume = std::isfinite(s.musicVolume) ? std::clamp(s.musicVolume, kMinVolume, kMaxVolume) : 1.0f;
  s.audioOffsetMs = std::clamp(s.audioOffsetMs, kMinAudioOffsetMs, kMaxAudioOffsetMs);
  return s;
}

Settings& Settings::current() {
  static Settings settings;
  return settings;
}

}  // namespace beatclimb
