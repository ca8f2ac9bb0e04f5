#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class PlayerController;

// Turns the character's contacts into the controller's state, by the other
// collider's tag: landing on a side wall ("WallLeft", "WallRight") starts
// the slide (drag, no gravity, dust) and snaps the character flush against
// the wall; an obstacle block ("Wall") is something to stand on; leaving a
// side wall gives gravity and air drag back. Holds nothing but the
// controller reference.
class OnCollisionManager : public platform::Behaviour {
 public:
  platform::Handle<PlayerController> controller;  // scene data

  void onCollisionEnter(const platform::Collision& collision) override;
  void onCollisionStay(const platform::Collision& collision) override;
  void onCollisionExit(const platform::Collision& collision) override;

 private:
  // Starts the slide on a side wall and snaps the character flush against it.
  static void landOnSideWall(PlayerController& c, const platform::Collision& collision);
};

}  // namespace beatclimb
