#pragma once

#include "platform/runtime/Component.h"

namespace platform {

// Clips the children of its object to the object's rectangle, for drawing
// and for pointers (a button scrolled out of a list's viewport can be neither
// seen nor pressed). The object's own graphic is not clipped.
class RectMask : public Component {};

}  // namespace platform
