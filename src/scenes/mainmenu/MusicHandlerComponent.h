#pragma once

#include "platform/runtime/Component.h"

namespace beatclimb {

// The music loader's place in the first scene: the loader is static, and
// only its construction picks the decoding for the operating system, so the
// scene that comes before the first song load constructs one.
class MusicHandlerComponent : public platform::Component {
 protected:
  void awake() override;
};

}  // namespace beatclimb
