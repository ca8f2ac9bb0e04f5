#pragma once

namespace beatclimb {

// A block protruding from a wall. Heights are measured from the base of the
// owning sub-level; side true means the right wall.
struct Obstacle {
  float density = 0;     // copy of the owning sub-level's density
  float y = 0;           // height above the sub-level base
  int size = 0;          // length in tiles
  bool side = false;     // true: right wall
  bool build = false;    // false: dropped by smoothing, skipped everywhere
  bool deadly = false;   // placed as a death cube
  int subLevel_ID = 0;   // index of the owning sub-level
  int id = 0;            // index in the sub-level's obstacle list

  Obstacle() = default;  // every field at its default; readers fill it
  Obstacle(float y_, int size_, float density_) : density(density_), y(y_), size(size_), build(true) {}
  // The record's copy rule: build is true, then everything is copied when
  // there is a source; a missing source gives a default obstacle that is built.
  explicit Obstacle(const Obstacle* source) {
    if (source) *this = *source;
    if (!source) build = true;
  }
};

}  // namespace beatclimb
