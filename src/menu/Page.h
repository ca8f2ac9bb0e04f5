#pragma once

#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"

namespace beatclimb {

// One tab of a Selector: the button that selects it, whose animator has a
// boolean "Selected" for its look, and the page object it shows.
struct Page {
  platform::Handle<platform::Button> selectorButton;
  platform::ObjectRef page;
};

}  // namespace beatclimb
