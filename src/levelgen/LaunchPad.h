#pragma once

#include "levelgen/PadDirection.h"

namespace beatclimb {

// One pad of a launch chain; the builder links pads whose ids are consecutive.
struct LaunchPad {
  PadDirection direction{};  // left unset by the generator
  bool side = false;         // true: right wall
  bool isOnObstacle = false;
  float xOffset = 0;         // distance from the wall line
  float y = 0;               // height above the base of sub-level subLevel_id
  int group_id = 0;
  int id = 0;                // index of the pad's beat within its group
  int target_id = 0;         // never set
  int subLevel_id = 0;
  int obstacle_id = 0;
  float jumpTime = 0;        // seconds to the group's next beat; 0 for the last pad

  LaunchPad() = default;
  LaunchPad(float x, float y_, PadDirection direction_, int id_, int targetId)
      : direction(direction_), xOffset(x), y(y_), id(id_), target_id(targetId) {}
};

}  // namespace beatclimb
