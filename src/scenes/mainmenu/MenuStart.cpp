#include "scenes/mainmenu/MenuStart.h"

#include <algorithm>

#include "menu/MenuHandler.h"
#include "pipeline/References.h"
#include "run/PopupMessenger.h"
#include "scenes/common/ProfileNotice.h"

namespace beatclimb::mainmenu {

void MenuStart::update() {
  // The first update, not the start: the messenger registers itself in its
  // own start, which may come after this one's.
  if (done_) return;
  done_ = true;
  std::string message;
  if (notices) {
    for (const std::string& n : *notices) message += (message.empty() ? "" : "\n") + n;
    notices->clear();
  }
  // (The profile's own notice comes through the messenger's ProfileNotice.)
  if (PopupMessenger* messenger = References::messenger.get(); messenger && !message.empty()) {
    messenger->ShowMessage(message, ProfileNotice::kColor);
  }
  MenuHandler* m = menu.get();
  if (m && showAtStart && !showAtStart->empty()) {
    const auto& songs = References::songs;
    const auto found = std::find(songs.begin(), songs.end(), *showAtStart);
    if (found != songs.end()) m->selectSong(static_cast<std::size_t>(found - songs.begin()));
    showAtStart->clear();
  }
  if (m && autoPlayPending && *autoPlayPending && m->hasSongs()) {
    *autoPlayPending = false;
    m->selectSong(0);
    m->StartGame();
  }
}

}  // namespace beatclimb::mainmenu
