#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {
class MenuHandler;
}

namespace beatclimb::mainmenu {

// What the menu does once everything in it has started: the messages for
// the player (a settings file that could not be read, kept aside), the song
// the game was opened with, and a song started at once for a session that
// asked for it.
class MenuStart : public platform::Behaviour {
 public:
  platform::Handle<MenuHandler> menu;
  std::shared_ptr<bool> autoPlayPending;
  std::shared_ptr<std::vector<std::string>> notices;
  std::shared_ptr<std::string> showAtStart;

 protected:
  void update() override;

 private:
  bool done_ = false;
};

}  // namespace beatclimb::mainmenu
