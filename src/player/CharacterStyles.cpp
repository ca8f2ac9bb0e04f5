#include "player/CharacterStyles.h"

#include "player/PlayerController.h"

namespace beatclimb {

void CharacterStyles::SetCharacterStyle(int /*id*/) {
  // not built yet
}

void CharacterStyles::start() {
  // not built yet
}

}  // namespace beatclimb
