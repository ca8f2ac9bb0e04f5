/*
 * Constructs a MusicHandler on waking and drops it at once: only the constructor's effect matters.
 */
#include "scenes/mainmenu/MusicHandlerComponent.h"

#include "pipeline/MusicHandler.h"

namespace beatclimb {

void MusicHandlerComponent::awake() { MusicHandler handler; }

}  // namespace beatclimb
