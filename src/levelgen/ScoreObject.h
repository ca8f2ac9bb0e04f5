#pragma once

namespace beatclimb {

// A collectable gem beside an obstacle.
struct ScoreObject {
  float xOffset = 0;  // distance from the wall line
  float y = 0;        // height above the sub-level base
  bool side = false;  // true: right wall
  bool vip = false;   // true: a note gem

  ScoreObject() = default;
  ScoreObject(float xOffset_, float y_, bool side_, bool vip_) : xOffset(xOffset_), y(y_), side(side_), vip(vip_) {}
};

}  // namespace beatclimb
