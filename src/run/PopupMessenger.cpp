#include "run/PopupMessenger.h"

namespace beatclimb {

void PopupMessenger::ShowMessage(const std::string& /*message*/, platform::Color /*color*/) {
  // not built yet
}

void PopupMessenger::start() {
  // not built yet
}

}  // namespace beatclimb
