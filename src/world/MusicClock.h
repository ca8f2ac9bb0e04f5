#pragma once

#include <cstdint>
#include <optional>

namespace platform {
class AudioSource;
}

namespace beatclimb {

// The run's music clock (References::currentSongTime): moved on by the fixed
// step while the song plays, as everything that reads it expects, and pulled
// back into step with the song's playback position when the two part.
//
// They part when a slow frame drops fixed steps (the runtime runs at most 5
// a frame): the clock would then lag the music for the rest of the run, and
// the beats, levitation stretches and saved spectrum frames read through it
// would lag with it. In a healthy run they never part by more than one step
// plus the output's block size, so a resynchronisation past kResyncThreshold
// only ever follows a hitch.
//
// Comparing the two needs care: all fixed steps of a frame run at the same
// moment, after the sound output has moved the playback position on by the
// whole frame, so the clock of an early step of the frame is behind the
// position by the steps still to come. The comparison adds those back.
//
// In the frame the song (re)started in the clock takes up the playback
// position instead of counting steps: the output moves the position on at
// the start of a frame, so that frame's steps come before anything of the
// song was heard (and a start first seen a frame late has been heard for a
// frame already).
//
// Near the song's end the playback position stops meaning the run's time:
// the run controller replays the song from 0 behind the end screen. Within
// kSongEndGuard of the end the clock only counts steps, as without a source.
//
// The player's audio offset is applied to what is published, never through
// the resynchronisation: the clock counts the playback position as above,
// and References::currentSongTime is that count less the offset (never
// below 0). So an offset of any size moves the clock by exactly that much
// from the song's first step, where one under kResyncThreshold would
// otherwise never act and one just above it would jump in at some moment as
// a "resync". A value that someone else wrote into the clock (0 at a load,
// the position a revive seeks to) is a playback position: the count goes on
// from it.
class MusicClock {
 public:
  // Seconds. Above the normal spread between the step-counted clock and the
  // playback position (under one 0.02 s step, plus the position moving in
  // output blocks of 512 frames headless, 1024 on a device: 12 to 23 ms), so
  // a healthy run never jumps; below the ~50 ms at which a beat is felt late.
  static constexpr float kResyncThreshold = 0.04f;
  // Seconds before the song's end from which the position is no longer
  // followed: far more than a resynchronisation ever corrects, and the run
  // is on its end screen 4 s before the end anyway.
  static constexpr float kSongEndGuard = 1.0f;
  // Seconds by which the player hears the music after it is mixed (the
  // sound device's and the speakers' delay: the player's audio offset
  // setting; below 0 for a player who hears it early). The clock follows the
  // position minus this, so that what is seen lands on what is heard; it
  // never goes below 0, so the song's first moment waits for its sound.
  static inline float audioOffset = 0;

  // One fixed step of dt seconds in frame number `frame`; stepsAfter is the
  // number of fixed steps still to run in this frame after this one. The
  // clock moves only while the source plays.
  void fixedStep(const platform::AudioSource& source, float dt, std::uint64_t frame, int stepsAfter);

  // The largest difference seen between the clock and the playback
  // position while the song played, before any resynchronisation, seconds.
  float maxDrift() const { return maxDrift_; }
  int resyncs() const { return resyncs_; }
  // The clock has reached the song's length, or the song stopped within
  // kSongEndGuard of it (sticky: a replay from 0 behind the end screen does
  // not bring the run's song back).
  bool pastSongEnd() const { return pastSongEnd_; }

 private:
  float maxDrift_ = 0;
  int resyncs_ = 0;
  bool pastSongEnd_ = false;
  bool playedLastStep_ = false;
  std::uint64_t startFrame_ = 0;  // the frame in which the source last began to play
  float position_ = 0;            // the step-counted playback position, seconds: the clock before the offset
  std::optional<float> published_;  // what this clock last wrote into References::currentSongTime
};

}  // namespace beatclimb
