#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Vector2.h"

namespace beatclimb::sandbox {

// Moves its object round a circle, counter-clockwise, starting on the right.
class Orbiter : public platform::Behaviour {
 public:
  platform::Vector2 centre;
  float radius = 1;            // world units
  float degreesPerSecond = 90;

 protected:
  void start() override { place(); }
  void update() override;

 private:
  void place();
  float angle_ = 0;  // degrees
};

}  // namespace beatclimb::sandbox
