#pragma once

#include "platform/runtime/Handle.h"
#include "platform/ui/Text.h"

namespace beatclimb {

// The gem and note texts of one place that shows the balances.
struct CurrencyTexts {
  platform::Handle<platform::Text> gemsText;
  platform::Handle<platform::Text> noteGemsText;
};

}  // namespace beatclimb
