#include "visuals/SeamlessInfinity.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb {

namespace {
constexpr float kReachInLengths = 3;  // how far past its row a group must be before it wraps
}  // namespace

void SeamlessInfinity::start() {
  for (VisualizerGroup* g : gameObject().getComponentsInChildren<VisualizerGroup>()) groups_.emplace_back(g);
}

void SeamlessInfinity::fixedUpdate() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  const float screenHeight = static_cast<float>(camera->pixelHeight());
  for (const platform::Handle<VisualizerGroup>& handle : groups_) {
    VisualizerGroup* g = handle.get();
    if (!g) continue;
    // Both tests look at where the group was when the step began.
    const platform::Vector3 p = g->transform().position();
    const platform::Vector3 reach{0, kReachInLengths * g->length, 0};
    bool wrapped = false;
    if (camera->worldToScreenPoint(p + reach).y > screenHeight) {
      g->parallaxStartPos = {0, g->parallaxStartPos.y - distance};
      wrapped = true;
    }
    if (camera->worldToScreenPoint(p - reach).y < 0) {
      g->parallaxStartPos = {0, g->parallaxStartPos.y + distance};
      wrapped = true;
    }
    if (wrapped) g->refreshPlacement();
  }
}

}  // namespace beatclimb
