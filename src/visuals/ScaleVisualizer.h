#pragma once

#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// Makes its object breathe with the music's overall level: a scale of 0.98
// in silence, a quarter more per unit of References::peer's AVG.
class ScaleVisualizer : public platform::Behaviour {
 protected:
  void fixedUpdate() override;
};

}  // namespace beatclimb
