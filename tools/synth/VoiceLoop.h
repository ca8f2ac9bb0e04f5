#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "synth/StereoBuffer.h"

namespace beatclimb::synth {

// A loop over the frames one voice covers, clipped to the buffer: body gets
// the frame index and the seconds since the voice started.
template <typename Body>
void renderVoice(StereoBuffer& out, double time, double seconds, Body body) {
  const std::size_t first = out.frameAt(time);
  const std::size_t count = std::min(out.frameAt(seconds), out.frames() > first ? out.frames() - first : 0);
  const float dt = 1.0f / static_cast<float>(out.rate);
  for (std::size_t i = 0; i < count; ++i) body(first + i, static_cast<float>(i) * dt);
}

// Constant-power gains of a mono voice at position -1 (left) to 1 (right).
struct Pan {
  float left;
  float right;
};
inline Pan panned(float gain, float position) {
  return {gain * std::sqrt(0.5f * (1.0f - position)), gain * std::sqrt(0.5f * (1.0f + position))};
}

// A 2 ms fade-in: a hit that starts at full level clicks across every band.
inline float clickFreeAttack(float t) { return std::min(1.0f, t * 500.0f); }

}  // namespace beatclimb::synth
