#include "run/Fader.h"

namespace beatclimb {

void Fader::Fade(std::function<void()> /*call*/) {
  // not built yet
}

void Fader::PlayAllEntry() {
  // not built yet
}

platform::Routine Fader::completeLater(std::function<void()> /*call*/) {
  // not built yet
  co_return;
}

}  // namespace beatclimb
