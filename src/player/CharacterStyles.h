#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "player/Style.h"

namespace beatclimb {

class PlayerController;

// Dresses the character in the style selected in the profile (style 0
// without a profile): picture, collider, trail width, flying stretch and
// wall distance, which the controller reads at each contact and jump.
class CharacterStyles : public platform::Behaviour {
 public:
  platform::Handle<PlayerController> player;  // scene data
  std::vector<Style> styles;                  // scene data, indexed by style id

  // Applies styles[id]; an id outside the list applies nothing.
  void SetCharacterStyle(int id);

 protected:
  void start() override;
};

}  // namespace beatclimb
