#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class MenuHandler;

// The main menu's keyboard, as desktop players expect it. Everything it
// does can also be done with the mouse alone.
//
//   song list   Up/Down (held: repeating), Page Up/Down, Home/End move
//               through the list; typing jumps to the first song whose
//               title starts with the letters typed; the song the list
//               rests on plays after a moment; Enter plays it
//   main page   Enter plays the song shown; Left opens the song list,
//               Right the shop; typing opens the song list and jumps
//   any page    Esc closes the open popup (the last one listed that is
//               open), else goes back to the main page
class MenuKeys : public platform::Behaviour {
 public:
  static constexpr float kRepeatDelay = 0.4f;      // seconds a held arrow waits before it repeats
  static constexpr float kRepeatInterval = 0.05f;  // seconds between repeats: 20 songs a second
  static constexpr float kPreviewDelay = 0.3f;     // seconds the list rests on a song before its preview starts
  static constexpr float kTypingPause = 1.0f;      // seconds after which typing starts a new search
  static constexpr int kPageRows = 6;              // songs per Page Up/Down

  platform::Handle<MenuHandler> menu;
  // Panels over the pages, front-most last: Esc closes the last open one.
  std::vector<platform::ObjectRef> popups;

  // The first song (index) whose title starts with prefix, letter case aside.
  static std::optional<std::size_t> findByTitle(const std::string& prefix);
  // The letters typed so far in the current search.
  const std::string& typed() const { return typed_; }

 protected:
  void update() override;

 private:
  bool closePopup();
  void moveBy(int rows);
  void moveTo(int row);
  void type(const std::string& text);
  void previewWhenResting();
  bool repeats(platform::Key key);

  std::string typed_;
  double lastTyped_ = -1000;     // frame time of the last letter, seconds
  std::optional<int> resting_;   // the row the list rests on, and since when
  double restingSince_ = 0;
  bool previewAsked_ = false;    // this rest's row was asked for already
  platform::Key held_ = platform::Key::Unknown;
  double heldSince_ = 0;
  double lastRepeat_ = 0;
};

}  // namespace beatclimb
