/*
 * Shows the song that References::songIndex points at and leads from it into the loading scene.
 * start() and NextSong() both redraw through showSong(), while Play() hands the scene change to
 * the fader as a callback. Once starting_ is set, neither Play() nor NextSong() acts again.
 */
#include "scenes/menu/MenuStandIn.h"

#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "run/Fader.h"
#include "scenes/menu/MenuSceneData.h"

namespace beatclimb {

void MenuStandIn::start() {
  showSong();
  // The flag is shared with the session, so clearing it here keeps a later visit to the menu from
  // starting a song by itself.
  if (autoPlayPending && *autoPlayPending) {
    *autoPlayPending = false;
    Play();
  }
}

void MenuStandIn::showSong() {
  const auto& songs = References::songs;
  const bool chosen = References::songIndex >= 0 && static_cast<std::size_t>(References::songIndex) < songs.size();
  if (platform::Text* title = songTitle.get()) {
    title->setText(chosen ? MusicHandler::songName(songs[static_cast<std::size_t>(References::songIndex)])
                          : std::string(menu::kNoSongTitle));
  }
  if (platform::Button* play = playButton.get()) play->setInteractable(chosen);
  // One song has no next one.
  const bool several = songs.size() > 1;
  if (platform::Button* next = nextButton.get()) next->gameObject().setActive(several);
  if (platform::Button* quit = quitButton.get()) {
    if (auto* rect = quit->gameObject().getComponent<platform::RectTransform>()) {
      rect->setAnchoredPosition(several ? quitPosition : quitPositionAlone);
    }
  }
}

void MenuStandIn::Play() {
  const auto& songs = References::songs;
  if (starting_ || References::songIndex < 0 || static_cast<std::size_t>(References::songIndex) >= songs.size()) {
    return;
  }
  starting_ = true;
  platform::Handle<MenuStandIn> self(this);
  // The fader may run this after Play() has returned, so the handle is asked again for the menu.
  auto open = [self] {
    if (MenuStandIn* menu = self.get()) menu->scenes().loadScene(menu::kLoadingScene);
  };
  if (Fader* f = fader.get()) f->Fade(open);
  else open();
}

void MenuStandIn::NextSong() {
  const auto count = static_cast<int>(References::songs.size());
  if (starting_ || count == 0) return;
  // Wraps round: with 3 songs, index 2 gives 3 % 3 = 0.
  References::songIndex = (References::songIndex + 1) % count;
  showSong();
}

void MenuStandIn::Quit() { engine().requestQuit(); }

}  // namespace beatclimb
