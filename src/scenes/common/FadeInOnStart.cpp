/*
 * Plays the entry animations of the linked fader once the scene starts, and does nothing if the
 * handle is empty.
 */
#include "scenes/common/FadeInOnStart.h"

#include "run/Fader.h"

namespace beatclimb {

void FadeInOnStart::start() {
  if (Fader* f = fader.get()) f->PlayAllEntry();
}

}  // namespace beatclimb
