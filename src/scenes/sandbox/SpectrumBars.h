#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace beatclimb::sandbox {

// Draws the live output spectrum (channel 0) as UI bars: bar i shows the
// loudest of bins [i * binsPerBar, (i + 1) * binsPerBar), its height
// gain * magnitude of maxHeight, at most maxHeight.
class SpectrumBars : public platform::Behaviour {
 public:
  std::vector<platform::Handle<platform::RectTransform>> bars;
  int binsPerBar = 1;
  float gain = 1;
  float maxHeight = 100;  // UI units

 protected:
  void update() override;
};

}  // namespace beatclimb::sandbox
