#pragma once

#include "platform/runtime/Component.h"

namespace platform {

class GameObject;

// Settings for a whole subtree of the UI: its alpha multiplies every graphic
// below (the screen fade, panels that pop in), interactable = false turns off
// every button below, and blocksRaycasts = false lets pointers pass through
// the subtree to what lies behind. Nested groups multiply and combine.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // The product of the alphas of the enabled groups on object and its parents.
  static float alphaAt(const GameObject& object);
  static bool interactableAt(const GameObject& object);
  static bool blocksRaycastsAt(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace platform
