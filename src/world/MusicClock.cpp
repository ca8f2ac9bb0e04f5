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
  const float length = source.clip() ? source.clip()->length() : 0.0f;
  if (!playing) {
    // The song ran out: the clock, kept to it, stops a step short of the
    // length. A song stopped in its last second is over either way.
    if (length > 0 && References::currentSongTime >= length - kSongEndGuard) pastSongEnd_ = true;
    return;
  }
  float& clock = References::currentSongTime;
  // What the player hears now: the position, less the sound's delay.
  const float heard = std::max(source.time() - audioOffset, 0.0f);
  const float expected = heard - static_cast<float>(std::max(stepsAfter, 0)) * dt;
  if (frame == startFrame_) {
    // The frame the song (re)started in: the output moves the position on at
    // the start of a frame, so in the frame of the play() nothing of the song
    // has been heard yet, and counting its steps would put the clock a frame
    // ahead for good; seen only a frame later, the song has already played
    // a frame. Either way the clock takes up the position (never going back).
    clock = std::max(clock, expected);
    return;
  }
  clock += dt;
  if (length <= 0) return;
  if (clock >= length) pastSongEnd_ = true;
  if (pastSongEnd_ || clock >= length - kSongEndGuard) return;

  const float drift = std::abs(expected - clock);
  maxDrift_ = std::max(maxDrift_, drift);
  if (drift > kResyncThreshold) {
    clock = expected;
    ++resyncs_;
  }
}

}  // namespace beatclimb
