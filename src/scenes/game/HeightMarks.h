#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

// Faint lines across the course at every `spacing` units of height, behind
// everything: the dark ground between the walls would otherwise give no
// sense of how fast the character climbs. The same few lines are moved up
// as the camera climbs past them.
class HeightMarks : public platform::Behaviour {
 public:
  float spacing = 10;                    // world units between two lines
  std::vector<platform::ObjectRef> marks;  // enough to fill the screen's height and one more

 protected:
  void update() override;
};

}  // namespace beatclimb
