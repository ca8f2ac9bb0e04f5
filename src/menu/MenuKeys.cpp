/*
 * Turns the keys and typed text of each frame into moves of the song list, page changes and game
 * starts. Escape is handled first, then an open popup stops everything else, then the keys of the
 * current page are read, and last the row the list rests on may get its preview. Row moves go
 * through moveTo, which keeps the row inside the list. Key repeats, typing pauses and previews are
 * all timed by the frame time, so each needs update to run frame after frame.
 */
#include "menu/MenuKeys.h"

#include <algorithm>
#include <cctype>

#include "menu/MenuHandler.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/ScrollSnapList.h"

namespace beatclimb {
namespace {

using platform::Key;

// std::tolower is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast to unsigned char.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != lower(prefix[i])) return false;
  return true;
}

}  // namespace

// An empty prefix would match the first song, so it counts as finding nothing. The scan runs in
// list order, so of several matching titles the lowest index wins.
std::optional<std::size_t> MenuKeys::findByTitle(const std::string& prefix) {
  if (prefix.empty()) return std::nullopt;
  const auto& songs = References::songs;
  for (std::size_t i = 0; i < songs.size(); ++i)
    if (startsWithIgnoringCase(MusicHandler::songName(songs[i]), prefix)) return i;
  return std::nullopt;
}

// Stops at the first open panel from the back, so one press closes one popup. False tells update
// that nothing was open and Escape may go to the main page.
bool MenuKeys::closePopup() {
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (platform::GameObject* p = it->get(); p && p->activeInHierarchy()) {
      p->setActive(false);
      return true;
    }
  }
  return false;
}

// True on the frame the key goes down, then again while it stays held. With a press at 10.00 s,
// 10.20 is too early, 10.41 repeats, 10.44 is only 0.03 s after that and does not, 10.47 does.
// Only the key pressed last repeats: pressing Up while Down is held ends Down's repeating until
// Down is pressed anew.
bool MenuKeys::repeats(Key key) {
  const platform::InputState& state = platform::InputSystem::of(engine())->state();
  const double now = time().frameTime();
  if (state.keyDown(key)) {
    held_ = key;
    heldSince_ = lastRepeat_ = now;
    return true;
  }
  if (held_ != key || !state.key(key)) return false;
  if (now - heldSince_ < kRepeatDelay || now - lastRepeat_ < kRepeatInterval) return false;
  lastRepeat_ = now;
  return true;
}

void MenuKeys::moveTo(int row) {
  MenuHandler* m = menu.get();
  platform::ScrollSnapList* list = m ? m->musicList.get() : nullptr;
  // An empty list must leave here: the upper bound below would be -1, and std::clamp is undefined
  // when it lies under the lower one.
  if (!list || list->panelCount() == 0) return;
  list->goToPanel(std::clamp(row, 0, static_cast<int>(list->panelCount()) - 1));
}

void MenuKeys::moveBy(int rows) {
  MenuHandler* m = menu.get();
  platform::ScrollSnapList* list = m ? m->musicList.get() : nullptr;
  if (list) moveTo(list->currentPanel() + rows);
}

void MenuKeys::type(const std::string& text) {
  const double now = time().frameTime();
  // The pause is counted from the last letter, not the first, so a long title can be typed as long
  // as no gap exceeds kTypingPause.
  if (now - lastTyped_ > kTypingPause) typed_.clear();
  lastTyped_ = now;
  typed_ += text;
  // A letter that finds nothing keeps the list where the letters before it
  // took it.
  if (const auto found = findByTitle(typed_)) moveTo(static_cast<int>(*found));
}

void MenuKeys::previewWhenResting() {
  MenuHandler* m = menu.get();
  platform::ScrollSnapList* list = m ? m->musicList.get() : nullptr;
  // Leaving the song page or dragging the list forgets the rest, so the full delay runs again
  // afterwards, even on the same row.
  if (!list || list->panelCount() == 0 || m->currentPage() != MenuHandler::kSongsPage || list->isDragging()) {
    resting_.reset();
    return;
  }
  const int row = list->currentPanel();
  const double now = time().frameTime();
  // A new row only starts the clock. Scrolling quickly through the list therefore restarts it at
  // each row and previews none of those passed.
  if (resting_ != row) {
    resting_ = row;
    restingSince_ = now;
    previewAsked_ = false;
    return;
  }
  const auto shown = m->shownSong();
  // Once a rest: a song that cannot play hands over to the next, and asking
  // for it again would retry it (and say so) every frame.
  if (!previewAsked_ && now - restingSince_ >= kPreviewDelay && (!shown || static_cast<int>(*shown) != row)) {
    previewAsked_ = true;
    m->selectSong(static_cast<std::size_t>(row));
  }
}

void MenuKeys::update() {
  MenuHandler* m = menu.get();
  const platform::InputSystem* input = platform::InputSystem::of(engine());
  if (!m || !input || m->isStarting()) return;
  const platform::InputState& state = input->state();

  if (state.keyDown(Key::Escape)) {
    if (!closePopup()) m->showMain();
    return;
  }
  // The popups take their own clicks and keys; the pages wait behind them.
  for (const platform::ObjectRef& p : popups)
    if (p.get() && p->activeInHierarchy()) return;

  const int page = m->currentPage();
  if (state.keyDown(Key::F5)) m->RefreshSongs();
  if (page == MenuHandler::kSongsPage) {
    if (repeats(Key::Down)) moveBy(1);
    if (repeats(Key::Up)) moveBy(-1);
    if (repeats(Key::PageDown)) moveBy(kPageRows);
    if (repeats(Key::PageUp)) moveBy(-kPageRows);
    if (state.keyDown(Key::Home)) moveTo(0);
    if (state.keyDown(Key::End)) moveTo(static_cast<int>(References::songs.size()) - 1);
    if (state.keyDown(Key::Return)) {
      // Selects the row under the cursor before starting, so that Enter pressed within the preview
      // delay does not start the song shown earlier.
      if (platform::ScrollSnapList* list = m->musicList.get(); list && list->panelCount() > 0) {
        m->selectSong(static_cast<std::size_t>(list->currentPanel()));
      }
      m->StartGame();
      return;
    }
    if (!state.textInput().empty()) type(state.textInput());
  } else if (page == MenuHandler::kMainPage) {
    if (state.keyDown(Key::Return)) {
      m->StartGame();
      return;
    }
    if (state.keyDown(Key::Left)) m->showSongs();
    if (state.keyDown(Key::Right)) m->showShop();
    const std::string& text = state.textInput();
    // A blank alone is no search; letters open the song list on the first
    // song they name.
    if (!text.empty() && text != " ") {
      m->showSongs();
      type(text);
    }
  }
  previewWhenResting();
}

}  // namespace beatclimb
