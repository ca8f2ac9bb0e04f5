#include "world/MusicClock.h"

#include <algorithm>
#include <cmath>

#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"

namespace beatclimb {

void MusicClock::fixedStep(const platform::AudioSource& source, float dt, std::uint64_t frame, int stepsAfter) {
  float& clock = References::currentSongTime;
  if (!published_ || clock != *published_) position_ = clock;
  const bool playing = source.isPlaying();
  if (playing && !playedLastStep_) startFrame_ = frame;
  playedLastStep_ = playing;
  const float length = source.clip() ? source.clip()->length() : 0.0f;
  if (!playing) {
    // The song ran out: the count, kept to it, stops a step short of the
    // length. A song stopped in its last second is over either way.
    if (length > 0 && position_ >= length - kSongEndGuard) pastSongEnd_ = true;
    return;
  }
  const float expected = source.time() - static_cast<float>(std::max(stepsAfter, 0)) * dt;
  if (frame == startFrame_) {
    // The frame the song (re)started in: the output moves the position on at
    // the start of a frame, so in the frame of the play() nothing of the song
    // has been heard yet, and counting its steps would put the clock a frame
    // ahead for good; seen only a frame later, the song has already played
    // a frame. Either way the count takes up the position (never going back).
    position_ = std::max(position_, expected);
  } else {
    position_ += dt;
    const bool followed = length > 0 && !pastSongEnd_ && position_ < length - kSongEndGuard;
    if (followed) {
      const float drift = std::abs(expected - position_);
      maxDrift_ = std::max(maxDrift_, drift);
      if (drift > kResyncThreshold) {
        position_ = expected;
        ++resyncs_;
      }
    }
  }
  // What the player hears now: the position, less the sound's delay.
  clock = std::max(position_ - audioOffset, 0.0f);
  published_ = clock;
  if (length > 0 && frame != startFrame_ && clock >= length) pastSongEnd_ = true;
}

}  // namespace beatclimb
