#include "world/MusicClock.h"

#include <algorithm>
#include <cmath>

#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"

namespace beatclimb {

void MusicClock::fixedStep(const platform::AudioSource& source, float dt, std::uint64_t frame, int stepsAfter) {
  const bool playing = source.isPlaying();
  if (playing && !playedLastStep_) startFrame_ = frame;
  playedLastStep_ = playing;
  if (!playing) return;

  float& clock = References::currentSongTime;
  clock += dt;
  const float length = source.clip() ? source.clip()->length() : 0.0f;
  if (length <= 0) return;
  if (clock >= length) pastSongEnd_ = true;
  if (pastSongEnd_ || clock >= length - kSongEndGuard || frame == startFrame_) return;

  const float expected = source.time() - static_cast<float>(std::max(stepsAfter, 0)) * dt;
  const float drift = std::abs(expected - clock);
  maxDrift_ = std::max(maxDrift_, drift);
  if (drift > kResyncThreshold) {
    clock = expected;
    ++resyncs_;
  }
}

}  // namespace beatclimb
