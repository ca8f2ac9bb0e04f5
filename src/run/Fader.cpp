#include "run/Fader.h"

#include <utility>

namespace beatclimb {

void Fader::Fade(std::function<void()> call) {
  for (const auto& handle : fader) {
    if (platform::Animator* animator = handle.get()) animator->setTrigger("Fade");
  }
  if (call) startRoutine(completeLater(std::move(call)));
}

void Fader::PlayAllEntry() {
  for (const auto& handle : fader) {
    platform::Animator* animator = handle.get();
    if (animator && animator->hasParameter("ENTRY")) animator->setTrigger("ENTRY");
  }
}

// Counted from the request, not from the end of an animation: a scene change
// must not wait on how long a designer made the fade.
platform::Routine Fader::completeLater(std::function<void()> call) {
  co_await platform::waitSeconds(kCompletionDelay);
  call();
}

}  // namespace beatclimb
