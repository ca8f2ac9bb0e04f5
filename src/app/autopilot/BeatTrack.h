#pragma once

namespace beatclimb {
class Level;
}

namespace beatclimb::autopilot {

// The song's beats as the character feels them: which spectrum frame a song
// time falls in, how much upward speed the beat of a frame gives a character
// on a wall, and whether a frame belongs to a levitation stretch. Read from
// the level the run is built from, so the planner knows the beats to come.
class BeatTrack {
 public:
  BeatTrack() = default;
  BeatTrack(const Level* level, float slidingSpeed);

  bool empty() const { return level_ == nullptr || frames_ <= 0; }
  // The spectrum frame at a song time, as the character looks it up; -1
  // without a level.
  int indexAt(float songTime) const;
  // Upward speed the beat of that frame adds on a wall, units/s.
  float boostAt(int index) const;
  bool levitationAt(int index) const;
  // The song time at which the stretch that frame index is part of ends
  // (the first frame after it that does not levitate), or -1 if it does not
  // levitate.
  float levitationEnd(int index) const;
  // The first levitating frame at or after index within `frames`, or -1.
  int nextLevitation(int index, int frames) const;
  float timeOfIndex(int index) const;
  float length() const { return length_; }  // the song's, seconds

 private:
  const Level* level_ = nullptr;
  float slidingSpeed_ = 0;
  int frames_ = 0;
  float length_ = 0;  // seconds
  float framesPerSecond_ = 0;  // as the level computes it for its own look-up
};

}  // namespace beatclimb::autopilot
