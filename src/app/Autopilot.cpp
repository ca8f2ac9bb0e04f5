#include "app/Autopilot.h"

#include "app/autopilot/GamePilot.h"

namespace beatclimb {

std::unique_ptr<Autopilot> makeAutopilot() { return std::make_unique<autopilot::GamePilot>(); }

}  // namespace beatclimb
