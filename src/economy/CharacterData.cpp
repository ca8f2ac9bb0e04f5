/*
 * Stores the picked style's id in References, where selection() reads it back, and in the profile
 * with its ownership.
 */
#include "economy/CharacterData.h"

#include "pipeline/References.h"
#include "storage/FileHandler.h"

namespace beatclimb {

int CharacterData::selection() const { return References::charStyleSelected; }

void CharacterData::switchCharacter() {
  References::charStyleSelected = id;
  FileHandler::saveCharacterStyleData(id, alreadyBought);
}

}  // namespace beatclimb
