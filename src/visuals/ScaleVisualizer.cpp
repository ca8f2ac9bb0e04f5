#include "visuals/ScaleVisualizer.h"

#include "platform/runtime/Transform.h"
#include "visuals/BandLevels.h"

namespace beatclimb {

namespace {
constexpr float kRestScale = 0.98f;  // a touch small in silence, so a beat swells it past 1
constexpr float kScalePerLevel = 0.25f;
}  // namespace

void ScaleVisualizer::fixedUpdate() {
  const float s = kRestScale + kScalePerLevel * BandLevels::ofPeer().AVG;
  transform().setLocalScale({s, s, 1});
}

}  // namespace beatclimb
