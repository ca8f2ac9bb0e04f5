#include "scenes/common/ProfileNotice.h"

#include "pipeline/References.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"

namespace beatclimb {

void ProfileNotice::update() {
  PopupMessenger* messenger = References::messenger.get();
  if (!messenger) return;  // kept for the scene whose messenger is up
  if (auto notice = FileHandler::takeProfileNotice()) messenger->ShowMessage(*notice, kColor);
}

}  // namespace beatclimb
