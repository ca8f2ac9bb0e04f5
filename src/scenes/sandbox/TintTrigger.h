#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"

namespace beatclimb::sandbox {

// On a trigger collider: whatever enters it with a sprite takes the tint.
class TintTrigger : public platform::Behaviour {
 public:
  platform::Color tint = platform::Color::white();

  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace beatclimb::sandbox
