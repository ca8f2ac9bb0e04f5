/*
 * Implements the collection request as a no-op that itself frees nothing.
 */
#include "platform/services/GarbageCollection.h"

namespace platform {

void requestFullGarbageCollection() {}

}  // namespace platform
