#include "scenes/sandbox/Orbiter.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace beatclimb::sandbox {

void Orbiter::update() {
  // Kept in one turn so that the angle keeps its precision in long runs.
  angle_ = std::fmod(angle_ + degreesPerSecond * time().deltaTime(), 360.0f);
  place();
}

void Orbiter::place() {
  const float radians = angle_ * std::numbers::pi_v<float> / 180;
  transform().setPosition({centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians), 0});
}

}  // namespace beatclimb::sandbox
