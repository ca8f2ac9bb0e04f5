#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// Tells the player, through the scene's popup messenger, when the profile
// store has had to set an unreadable profile aside (the message is left by
// the write that did it, wherever in the game that was). Every scene has one.
class ProfileNotice : public platform::Behaviour {
 public:
  static constexpr platform::Color kColor{1, 0.80392f, 0, 1};  // amber: worth reading, nothing lost

 protected:
  void update() override;
};

}  // namespace beatclimb
