#pragma once

#include <functional>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Animator.h"

namespace beatclimb {

// The screen fader every scene change goes through: it fires the "Fade"
// trigger on its animators and runs the completion 3 s after the request,
// whatever the animations take. A pending completion belongs to the fader's
// object and is lost with it. The run controller puts the music player's
// fade-out animator at index 1 before leaving the game scene, so the music
// fades with the picture.
class Fader : public platform::Behaviour {
 public:
  static constexpr float kCompletionDelay = 3.0f;  // seconds from the request to the completion

  std::vector<platform::Handle<platform::Animator>> fader;  // scene data

  // Fires "Fade" on every animator in order; runs call once, 3 s later, if given.
  void Fade(std::function<void()> call = {});
  // Fires "ENTRY" on the animators that have that parameter.
  void PlayAllEntry();

 private:
  platform::Routine completeLater(std::function<void()> call);
};

}  // namespace beatclimb
