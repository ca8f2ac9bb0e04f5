#pragma once

#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// Tells a star of a star field whether it is inside one of the menu's fade
// areas (objects tagged "MENU_FADE"), where it reverses its drift. Areas may
// overlap: the star counts as inside until it has left all of them.
class starsCollision : public platform::Behaviour {
 public:
  static constexpr const char* kFadeTag = "MENU_FADE";

  bool isColliding = false;

  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  int inside_ = 0;  // fade areas the star overlaps
};

}  // namespace beatclimb
