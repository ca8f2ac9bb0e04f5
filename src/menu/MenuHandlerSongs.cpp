// The main menu's song list: the virtual rows, the song shown, the previews
// and the songs that join the list while the menu runs.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "menu/ListEffect.h"
#include "menu/MenuHandler.h"
#include "menu/PluginWrapper.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "economy/Transactor.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

// Rows past each edge of the list's view that stay dressed, so that a wheel
// notch or an arrow key shows a row that is ready.
constexpr int kRowMargin = 2;

// The label of a song button: the first child (the clipping area) holds it
// as its first child, as the marquee expects.
platform::Text* labelOf(platform::GameObject& row) {
  if (row.childCount() == 0 || row.child(0).childCount() == 0) return nullptr;
  return row.child(0).child(0).getComponent<platform::Text>();
}

platform::GameObject* childNamed(platform::GameObject& row, std::string_view name) {
  for (std::size_t i = 0; i < row.childCount(); ++i)
    if (row.child(i).name() == name) return &row.child(i);
  return nullptr;
}

std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool MenuHandler::isEasterEgg(const std::string& path) {
  const std::string p = lowerCase(path);
  auto has = [&p](std::string_view word) { return p.find(word) != std::string::npos; };
  return (has("jelvo") && has("parnic")) || (has("never") && has("gonna") && has("give") && has("you") && has("up"));
}

bool MenuHandler::hasSongs() const { return !References::songs.empty(); }

std::optional<std::size_t> MenuHandler::indexOf(const std::string& path) const {
  const auto& songs = References::songs;
  const auto found = std::find(songs.begin(), songs.end(), path);
  if (found == songs.end()) return std::nullopt;
  return static_cast<std::size_t>(found - songs.begin());
}

void MenuHandler::prepareSongList() {
  platform::ScrollSnapList* list = musicList.get();
  listed_ = References::songs.size();
  readFacts_.resize(listed_);
  if (!list || !songButtonTemplate || list->isVirtual()) return;
  platform::Handle<MenuHandler> self(this);
  list->makeVirtual(
      *songButtonTemplate,
      [self](std::size_t slot, platform::GameObject& row) {
        if (MenuHandler* m = self.get()) m->bindSongRow(slot, row);
      },
      kRowMargin);
  list->setCount(listed_);
}

void MenuHandler::followSongList() {
  const std::size_t count = References::songs.size();
  if (count == listed_) return;
  if (count < listed_) {
    // Another list replaced this one: nothing kept from the old one may
    // index into it.
    isSongLevelSaved.assign(count, false);
    readFacts_.assign(count, std::nullopt);
    if (shown_ && *shown_ >= count) shown_.reset();
    if (songIndex >= static_cast<int>(count)) songIndex = 0;
  }
  listed_ = count;
  isSongLevelSaved.resize(count, false);
  readFacts_.resize(count);
  if (platform::ScrollSnapList* list = musicList.get()) list->setCount(count);
  if (!shown_ && pickFirstSong_ && count > 0) {
    pickFirstSong_ = false;
    pickFirst();
  }
}

SongRow MenuHandler::factsOf(std::size_t index) {
  PluginWrapper* wrapper = songLibrary.get();
  SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  if (library && index < library->size()) return library->row(index);
  if (index >= readFacts_.size()) readFacts_.resize(index + 1);
  if (!readFacts_[index]) {
    // The game's own rule: a level file whose version is this build's.
    const std::string& path = References::songs[index];
    SongRow facts;
    facts.title = MusicHandler::songName(path);
    facts.cached = FileHandler::isLevelSaved(path) && FileHandler::GetLevelVersion(path) == References::VERSION;
    facts.bestScore = FileHandler::bestScoreOf(path);
    readFacts_[index] = facts;
  }
  return *readFacts_[index];
}

void MenuHandler::bindSongRow(std::size_t index, platform::GameObject& row) {
  if (index >= References::songs.size()) return;
  const std::string title = MusicHandler::songName(References::songs[index]);
  row.setName("(" + title + ")_button");
  if (platform::Text* label = labelOf(row)) {
    label->setText(title);
    label->setFontSize(kSongTitleFontSize);
    // A row taken over from another song starts its marquee at the anchor.
    if (auto* rect = label->gameObject().getComponent<platform::RectTransform>()) {
      rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    }
  }
  const SongRow facts = factsOf(index);
  if (index >= isSongLevelSaved.size()) isSongLevelSaved.resize(index + 1, false);
  isSongLevelSaved[index] = facts.cached;
  if (auto* a = row.getComponent<platform::Animator>()) a->setBool(kUnsaved, !facts.cached);
  if (platform::GameObject* best = childNamed(row, kBestScoreChild)) {
    if (auto* t = best->getComponent<platform::Text>()) {
      t->setText(facts.bestScore ? "best " + std::to_string(*facts.bestScore) : std::string());
    }
  }
  if (auto* marquee = row.getComponent<ListEffect>()) marquee->setEnabled(true);
  wireRow(row);
  retintRow(index);
}

void MenuHandler::wireRow(platform::GameObject& row) {
  for (const platform::ObjectRef& r : wiredRows_)
    if (r.get() == &row) return;
  wiredRows_.emplace_back(row);
  auto* button = row.getComponent<platform::Button>();
  if (!button) return;
  // The row shows another song after each scroll: the click asks the list
  // which one it shows now.
  platform::Handle<MenuHandler> self(this);
  platform::ObjectRef panel(row);
  button->onClick().add([self, panel] {
    MenuHandler* m = self.get();
    platform::GameObject* p = panel.get();
    platform::ScrollSnapList* list = m ? m->musicList.get() : nullptr;
    if (!p || !list) return;
    if (const auto slot = list->slotOf(*p); slot && *slot < References::songs.size()) {
      m->selectSong(*slot);
      m->showMain();
    }
  });
}

void MenuHandler::retintRow(std::size_t index) {
  platform::ScrollSnapList* list = musicList.get();
  platform::GameObject* row = list ? list->panel(index) : nullptr;
  auto* image = row ? row->getComponent<platform::UiImage>() : nullptr;
  if (!image) return;
  const bool saved = index < isSongLevelSaved.size() && isSongLevelSaved[index];
  image->setColor(shown_ == index ? chosenButtonColor : saved ? platform::Color::white() : unsavedButtonColor);
}

void MenuHandler::switchSong(const std::string& song) {
  const std::optional<std::size_t> index = indexOf(song);
  // The song heard is not loaded again, unless the source lost it (a load
  // that failed half way leaves the source without a clip).
  const platform::AudioSource* source = References::src;
  const bool heard = MusicHandler::songName(song) == References::currentSong && source && source->clip();
  if (!heard) {
    // Only the latest choice is loaded: an earlier load still under way
    // would otherwise finish later and play a song the menu no longer shows.
    if (loading_) stopRoutine(loading_);
    // A song decoded already loads within this call, and its listener has
    // cleared previewPending_ by the time it returns.
    previewPending_ = true;
    const platform::RoutineId id = startRoutine(MusicHandler::loadMusic(song, false, true));
    loading_ = previewPending_ ? id : 0;
  } else if (index && songIndex != static_cast<int>(*index)) {
    // The song heard already (or a file of the same name): nothing is
    // loaded, but the menu now shows this one and goes on from it.
    songIndex = static_cast<int>(*index);
    if (platform::ScrollSnapList* list = musicList.get()) list->goToPanel(static_cast<int>(*index));
  }
  if (index && shown_ != index) {
    const std::optional<std::size_t> before = shown_;
    shown_ = index;
    if (before) retintRow(*before);
    retintRow(*index);
    showSongDetails(*index);
  }
  if (platform::GameObject* egg = Jelvo.get()) egg->setActive(isEasterEgg(song));
}

void MenuHandler::showSongDetails(std::size_t index) {
  if (platform::Text* score = highScoreText.get()) {
    score->setText(std::to_string(factsOf(index).bestScore.value_or(0)));
  }
}

void MenuHandler::updateCurrentSongInformation() {
  loading_ = 0;
  previewPending_ = false;
  failedInARow_ = 0;
  songIndex = References::songIndex;
  // Either index may come from another list (an earlier scene's, or -1 for
  // a path this list does not hold): only those inside this one are used.
  const int count = static_cast<int>(References::songs.size());
  auto inList = [count](int i) { return i >= 0 && i < count; };
  if (inList(References::prevSongIndex)) retintRow(static_cast<std::size_t>(References::prevSongIndex));
  if (inList(References::songIndex)) {
    const auto current = static_cast<std::size_t>(References::songIndex);
    retintRow(current);
    if (platform::ScrollSnapList* list = musicList.get()) list->goToPanel(References::songIndex);
  }
  if (platform::Text* score = highScoreText.get(); score && inList(References::songIndex)) {
    // By path: the current song's own reader would make its folder, and a
    // preview leaves nothing behind.
    const std::string& song = References::songs[static_cast<std::size_t>(References::songIndex)];
    score->setText(std::to_string(FileHandler::bestScoreOf(song).value_or(0)));
  }
}

void MenuHandler::previewFailed() {
  loading_ = 0;
  previewPending_ = false;
  ++failedInARow_;
  const auto& failure = MusicHandler::lastFailure();
  // The advance goes on after the song that failed (the loader has not made
  // it the current song, so References::songIndex still names the one before).
  if (const auto index = failure ? indexOf(failure->path) : std::nullopt) songIndex = static_cast<int>(*index);
  if (PopupMessenger* messenger = References::messenger.get(); messenger && failure) {
    messenger->ShowMessage("Cannot play " + MusicHandler::songName(failure->path) + ".", Transactor::kShortageColor);
  }
}

void MenuHandler::pickFirst() {
  const std::size_t count = References::songs.size();
  if (count == 0) return;
  // The one draw scaled to the list as it is: the song the menu opens on
  // depends on the seed and the whole list, not on how far the walk had come
  // when the menu started.
  const auto pick = static_cast<std::size_t>((static_cast<std::uint64_t>(firstDraw_) * count) >> 32);
  switchSong(References::songs[pick]);
}

void MenuHandler::pickAnother() {
  const std::size_t count = References::songs.size();
  if (count == 0) return;
  std::mt19937& picks = *songPicks;
  std::size_t pick = std::uniform_int_distribution<std::size_t>(0, count - 1)(picks);
  if (shown_ && count > 1 && pick == *shown_) {
    const std::size_t step = std::uniform_int_distribution<std::size_t>(0, count - 2)(picks);
    pick = (pick + 1 + step) % count;
  }
  switchSong(References::songs[pick]);
}

void MenuHandler::pickAgainOnceListed() {
  if (!pickAgainOnceListed_) return;
  PluginWrapper* wrapper = songLibrary.get();
  const SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  if (library && !library->cancelled() && (!library->complete() || References::songs.size() < library->size())) return;
  pickAgainOnceListed_ = false;
  if (library && !library->cancelled() && !playerChose_ && !starting_ && !held_) pickFirst();
}

void MenuHandler::RandomSong() {
  if (!hasSongs()) return;
  playerChose_ = true;
  pickAnother();
}

void MenuHandler::RefreshSongs() {
  PluginWrapper* wrapper = songLibrary.get();
  if (!wrapper || !wrapper->library()) return;
  const bool started = wrapper->refresh();
  if (PopupMessenger* messenger = References::messenger.get()) {
    messenger->ShowMessage(started ? kRefreshingText : kStillSearchingText, platform::Color::white());
  }
  refreshLibraryState();
}

void MenuHandler::selectSong(std::size_t index) {
  if (index >= References::songs.size()) return;
  playerChose_ = true;
  switchSong(References::songs[index]);
}

void MenuHandler::refreshLibraryState() {
  const bool any = hasSongs();
  if (platform::Button* play = playButton.get()) play->setInteractable(any && !starting_);
  if (platform::Button* random = randomButton.get()) random->setInteractable(References::songs.size() > 1);
  PluginWrapper* wrapper = songLibrary.get();
  const SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  const bool searching = (library && !library->complete() && !library->cancelled()) || drops_.searching();
  const char* status = any ? "" : searching ? kSearchingText : kNoSongsText;
  for (const auto& handle : libraryStatusTexts)
    if (platform::Text* t = handle.get()) t->setText(status);
}

void MenuHandler::takeDroppedSongs() {
  PluginWrapper* wrapper = songLibrary.get();
  SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  const platform::InputSystem* input = platform::InputSystem::of(engine());
  if (!library) return;
  if (input) {
    for (const std::string& path : input->state().droppedFiles()) {
      if (drops_.drop(path, *library) != SongDrops::Outcome::NotASong) continue;
      if (PopupMessenger* messenger = References::messenger.get()) {
        messenger->ShowMessage("Not a song: " + std::filesystem::path(path).filename().string(),
                               Transactor::kShortageColor);
      }
    }
  }
  drops_.poll(*library);
  if (const auto selection = drops_.takeSelection()) pendingSelection_ = selection;
  // The library's songs reach References::songs in its own update: the song
  // is selected once it is there.
  if (pendingSelection_ && *pendingSelection_ < References::songs.size()) {
    selectSong(*pendingSelection_);
    showSongs();
    pendingSelection_.reset();
  }
}

void MenuHandler::update() {
  followSongList();
  pickAgainOnceListed();
  takeDroppedSongs();
  refreshLibraryState();
}

}  // namespace beatclimb
