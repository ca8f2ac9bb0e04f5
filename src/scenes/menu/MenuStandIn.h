#pragma once

#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace beatclimb {

class Fader;

// The first scene until the main menu exists: the title of the chosen song,
// "Play" (fades out and opens the loading screen for it), "Next demo song"
// (the next song of the list, round) and "Quit". Runs without a player
// (headless, or played by the autopilot) start the song at once, one time.
class MenuStandIn : public platform::Behaviour {
 public:
  platform::Handle<platform::Text> songTitle;
  platform::Handle<platform::Button> playButton;
  platform::Handle<platform::Button> nextButton;
  platform::Handle<platform::Button> quitButton;
  // Where "Quit" stands below "Next demo song", and in its place when there
  // is no next song to offer.
  platform::Vector2 quitPosition;
  platform::Vector2 quitPositionAlone;
  platform::Handle<Fader> fader;
  // Set while the session still owes one automatic start; cleared when taken.
  std::shared_ptr<bool> autoPlayPending;

  void Play();
  void NextSong();
  void Quit();

 protected:
  void start() override;

 private:
  void showSong();
  bool starting_ = false;  // the fade to the loading screen is under way
};

}  // namespace beatclimb
