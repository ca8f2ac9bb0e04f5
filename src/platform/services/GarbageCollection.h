#pragma once

namespace platform {

// Asks the runtime for a full garbage collection. The game calls it after
// freeing the big buffers of an analysis. Our runtime has no collector:
// memory is released the moment its owner lets go (RAII), so there is
// nothing left to collect and this returns at once. It stays so that game
// code can say where a collection would pay off on a managed runtime.
void requestFullGarbageCollection();

}  // namespace platform
