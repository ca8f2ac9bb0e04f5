#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class Fader;

// Brings a scene up from black: the scene before it faded out to black and
// was replaced behind the black, so the new one starts black and clears
// ("ENTRY" on the fader's animators).
class FadeInOnStart : public platform::Behaviour {
 public:
  platform::Handle<Fader> fader;

 protected:
  void start() override;
};

}  // namespace beatclimb
