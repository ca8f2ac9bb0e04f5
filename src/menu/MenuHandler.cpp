// The main menu's start sequence, the profile and balances, the pages and
// the start of a game. The song list and the previews: MenuHandlerSongs.cpp.
#include "menu/MenuHandler.h"

#include <algorithm>
#include <climits>

#include "economy/CharacterData.h"
#include "economy/ExchangeMenu.h"
#include "economy/ThemeData.h"
#include "economy/Transactor.h"
#include "menu/PluginWrapper.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/core/LocalTime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "visuals/AudioPeer.h"
#include "run/Fader.h"
#include "storage/FileHandler.h"
#include "storage/ProfileWriteBehind.h"

namespace beatclimb {
namespace {

// The residual a first start leaves: the game's own sequence writes the
// energy date into a profile that the default theme has just created, so
// the seconds since year 1 overflow into the largest Int32. The first energy
// calculation brings it back to 0.
constexpr int kFirstStartResidual = INT_MAX;

std::string energyLabel(int energy) { return std::to_string(energy) + "/" + std::to_string(Transactor::kMaxEnergy); }

}  // namespace

void MenuHandler::start() {
  platform::AudioSource* source = References::src;
  if (source) References::currentSongTime = source->time();
  platform::Handle<MenuHandler> self(this);
  balanceListener_ = Transactor::addListener([self] {
    if (MenuHandler* m = self.get()) m->UpdateUserInfo();
  });
  References::themeCount = static_cast<int>(themes.size());
  References::charStyleCount = static_cast<int>(charStyles.size());
  References::Jelvo = Jelvo ? Jelvo->getComponent<platform::SpriteRenderer>() : nullptr;
  isSongLevelSaved.assign(References::songs.size(), false);
  if (source) {
    source->setVolume(References::inMenuVolume);
    source->setTime(0);
  }

  prepareSongList();
  // Listening before the first song is picked: a song decoded already (the
  // one just played) loads at once, within the call that asks for it.
  loadedListener_ = MusicHandler::addListener([self] {
    if (MenuHandler* m = self.get()) m->updateCurrentSongInformation();
  });
  failedListener_ = MusicHandler::addFailureListener([self] {
    if (MenuHandler* m = self.get()) m->previewFailed();
  });
  firstDraw_ = static_cast<std::uint32_t>((*songPicks)());
  pickFirst();
  pickFirstSong_ = !shown_;
  // The walk has most often listed only the demo songs by now.
  PluginWrapper* wrapper = songLibrary.get();
  const SongLibrary* library = wrapper ? wrapper->library() : nullptr;
  pickAgainOnceListed_ = library && !library->complete() && !library->cancelled();

  readProfile();
  if (!user) firstStart();
  handOverTheMusic();
  refreshLibraryState();
}

void MenuHandler::readProfile() {
  std::unique_ptr<UserData> profile = FileHandler::LoadUserData();
  if (!profile) return;
  user = *profile;
  SetGemText(std::to_string(user->gems));
  SetNoteText(std::to_string(user->noteGems));
  if (platform::SpriteRenderer* egg = References::Jelvo.get()) egg->setColor(FileHandler::FloatToColor(user->themeColor_1));

  // In memory only: a profile from a build with fewer items has shorter
  // arrays, and a missing one counts as all false.
  auto lengthen = [](std::optional<std::vector<bool>>& flags, std::size_t count) {
    if (!flags) flags.emplace();
    if (flags->size() < count) flags->resize(count, false);
  };
  lengthen(user->themesUnlocked, themes.size());
  lengthen(user->charStylesUnlocked, charStyles.size());
  for (std::size_t i = 0; i < themes.size(); ++i) {
    if (ThemeData* theme = themes[i].get()) {
      theme->id = static_cast<int>(i);
      // Every player owns the default item, also when a profile says otherwise.
      theme->alreadyBought = (*user->themesUnlocked)[i] || theme->isDefault();
    }
  }
  for (std::size_t j = 0; j < charStyles.size(); ++j) {
    if (CharacterData* style = charStyles[j].get()) {
      style->id = static_cast<int>(j);
      style->alreadyBought = (*user->charStylesUnlocked)[j] || style->isDefault();
    }
  }
  References::themeSelected = user->themeSelected;
  References::charStyleSelected = user->charStyleSelected;
  repairThemeColors();
  // The energy as stored shows from the start. The energy clock itself moves
  // on (a profile write) at the next balance change, as the game has it:
  // a write of the profile in the first frame would hold up the menu's
  // first picture by the disk's flush.
  if (platform::Text* energy = energyText.get()) energy->setText(energyLabel(user->energy));
}

void MenuHandler::repairThemeColors() {
  // A profile that the run wrote before any menu ran (the end screen's payout
  // makes one) holds no colours at all: everything themed would be
  // invisible. It takes its selected theme's colours, or the default's.
  if (!user || user->themeColor_1[3] > 0 || user->themeColor_2[3] > 0) return;
  ThemeData* theme = nullptr;
  if (user->themeSelected >= 0 && static_cast<std::size_t>(user->themeSelected) < themes.size()) {
    theme = themes[static_cast<std::size_t>(user->themeSelected)].get();
  }
  for (std::size_t i = 0; i < themes.size() && !theme; ++i)
    if (ThemeData* t = themes[i].get(); t && t->isDefault()) theme = t;
  if (!theme) return;
  FileHandler::saveCurrentTheme(theme->color1, theme->color2, theme->color1_fade, theme->color2_fade);
  user->themeColor_1 = FileHandler::ColorToFloat(theme->color1);
  user->themeColor_2 = FileHandler::ColorToFloat(theme->color2);
  theme->applyThemeColor();
}

void MenuHandler::firstStart() {
  // The whole first profile in one write: balances, energy, the default
  // theme's colours and the default style, so that an interrupted first
  // start leaves either no profile (and the next start makes it) or all of it.
  UserData profile(kStartGems, kStartNotes);
  profile.energy = Transactor::kMaxEnergy;
  profile.residualEnergyTime = kFirstStartResidual;
  profile.themesUnlocked = std::vector<bool>(themes.size(), false);
  profile.charStylesUnlocked = std::vector<bool>(charStyles.size(), false);
  ThemeData* defaultTheme = nullptr;
  for (std::size_t i = 0; i < themes.size(); ++i) {
    ThemeData* theme = themes[i].get();
    if (!theme) continue;
    theme->id = static_cast<int>(i);
    if (!theme->isDefault()) continue;
    theme->alreadyBought = true;
    defaultTheme = theme;
    References::themeSelected = theme->id;
    profile.themeSelected = theme->id;
    (*profile.themesUnlocked)[i] = true;
    profile.themeColor_1 = FileHandler::ColorToFloat(theme->color1);
    profile.themeColor_2 = FileHandler::ColorToFloat(theme->color2);
    profile.themeColor_1_fade = FileHandler::ColorToFloat(theme->color1_fade);
    profile.themeColor_2_fade = FileHandler::ColorToFloat(theme->color2_fade);
  }
  for (std::size_t j = 0; j < charStyles.size(); ++j) {
    CharacterData* style = charStyles[j].get();
    if (!style) continue;
    style->id = static_cast<int>(j);
    if (!style->isDefault()) continue;
    style->alreadyBought = true;
    References::charStyleSelected = style->id;
    profile.charStyleSelected = style->id;
    (*profile.charStylesUnlocked)[j] = true;
  }
  References::firstTimePlay = tutorialOnFirstStart;
  // Written on a worker: the flush would hold up the menu's first picture.
  // The menu and everything else that reads the profile see it at once.
  FileHandler::startFirstProfile(profile, platform::LocalTime::nowLocal());
  if (defaultTheme) defaultTheme->applyThemeColor();
  if (platform::Text* energy = energyText.get()) energy->setText(energyLabel(Transactor::kMaxEnergy));
  SetGemText(std::to_string(kStartGems));
  SetNoteText(std::to_string(kStartNotes));
}

void MenuHandler::handOverTheMusic() const {
  // The fader's trigger must reach the music too, so that it fades with the
  // picture: an animator on the music player object, second in the fader.
  platform::GameObject* music = References::srcObject();
  Fader* f = fader.get();
  if (!music || !audioController || music->getComponent<platform::Animator>()) return;
  auto& musicAnimator = music->addComponent<platform::Animator>(audioController);
  if (!f) return;
  if (f->fader.size() < 2) f->fader.resize(2);
  f->fader[1] = &musicAnimator;
}

void MenuHandler::UpdateUserInfo() {
  SetNoteText(std::to_string(Transactor::GetBalanceOfNotes()));
  SetGemText(std::to_string(Transactor::GetBalanceOfGems()));
  if (platform::Text* energy = energyText.get()) {
    energy->setText(energyLabel(FileHandler::CalculateCurrentEnergy(Transactor::GetLastEnergyBalance())));
  }
}

void MenuHandler::SetGemText(const std::string& value) {
  for (const CurrencyTexts& t : texts)
    if (platform::Text* gems = t.gemsText.get()) gems->setText(value);
}

void MenuHandler::SetNoteText(const std::string& value) {
  for (const CurrencyTexts& t : texts)
    if (platform::Text* notes = t.noteGemsText.get()) notes->setText(value);
}

void MenuHandler::showSongs() {
  if (platform::Animator* a = animator.get()) a->setInteger(kMenuIndex, kSongsPage);
  // The list opens on the song the menu shows.
  if (platform::ScrollSnapList* list = musicList.get(); list && shown_) list->goToPanel(static_cast<int>(*shown_));
}

void MenuHandler::showMain() {
  if (platform::Animator* a = animator.get()) a->setInteger(kMenuIndex, kMainPage);
}

void MenuHandler::showShop() {
  if (platform::Animator* a = animator.get()) a->setInteger(kMenuIndex, kShopPage);
}

int MenuHandler::currentPage() const {
  const platform::Animator* a = animator.get();
  return a ? a->getInteger(kMenuIndex) : kMainPage;
}

void MenuHandler::OpenExchangeMenu() {
  if (ExchangeMenu* menu = References::exchangeMenu.get()) menu->OpenMenu();
}

void MenuHandler::addGold(int amount) {
  Transactor::AddToGems(amount);
  Transactor::AddToNotes(amount);
}

void MenuHandler::StartGame() {
  if (starting_ || !shown_) return;
  starting_ = true;
  chosen_ = *shown_;
  // The loading screen's load then finds the song decoded (the preview's
  // decode, or one started now): the fade is long enough for a whole song.
  if (chosen_ < References::songs.size()) MusicHandler::preload(References::songs[chosen_]);
  platform::Handle<MenuHandler> self(this);
  auto open = [self] {
    if (MenuHandler* m = self.get()) m->toLoadScene();
  };
  if (Fader* f = fader.get()) f->Fade(open);
  else open();
}

void MenuHandler::toLoadScene() {
  // The loading screen plays References::songs[songIndex]. A preview that
  // finished during the fade has set that index to its own song: the song
  // chosen is the one shown when "play" was pressed.
  if (chosen_ < References::songs.size()) References::songIndex = static_cast<int>(chosen_);
  if (loading_) stopRoutine(loading_);
  loading_ = 0;
  if (platform::GameObject* music = References::srcObject()) {
    if (auto* a = music->getComponent<platform::Animator>()) a->destroy();
    world().dontDestroyOnLoad(*music);
  }
  scenes().loadScene(kLoadingScene);
}

void MenuHandler::fixedUpdate() {
  platform::AudioSource* source = References::src;
  const bool playing = source && source->isPlaying();
  if (playing) References::currentSongTime += time().deltaTime();

  const AudioPeer* peer = References::peer.get();
  const float t = std::clamp(2 * (peer ? peer->AVG : 0.0f), 0.0f, 1.0f) * colorPulseAmount;
  const platform::Color pulse = platform::Color::lerp(References::visColor_2, References::visColor_1, t);
  if (platform::Text* score = highScoreText.get()) score->setColor(pulse);
  for (const auto& image : colorVisualizingImages)
    if (platform::Graphic* g = image.get()) g->setColor(pulse);

  if (previewEnded()) advancePreview();

  const std::size_t count = References::songs.size();
  if (platform::Text* label = text.get()) {
    label->setText(shown_ && *shown_ < count ? MusicHandler::songName(References::songs[*shown_]) : std::string());
  }
}

bool MenuHandler::previewEnded() const {
  const platform::AudioSource* source = References::src;
  if (!source || previewPending_) return false;
  // A source without a clip and no load under way after a failed preview
  // (the loader empties the source before it decodes): waiting for that clip
  // would stop the previews for good at the first broken file.
  if (!source->clip()) return failedInARow_ > 0;
  return source->time() >= source->clip()->length() - kAdvanceBeforeEnd || !source->isPlaying();
}

void MenuHandler::advancePreview() {
  const std::size_t count = References::songs.size();
  if (count == 0 || held_ || starting_ || failedInARow_ >= count) return;
  // songIndex may come from an earlier list (or be -1 for a song not in
  // this one): the next song is taken within the list as it is now.
  const std::size_t next = songIndex < 0 ? 0 : (static_cast<std::size_t>(songIndex) + 1) % count;
  songIndex = static_cast<int>(next);
  switchSong(References::songs[next]);
}

void MenuHandler::holdPreview(bool hold) { held_ = hold; }

void MenuHandler::onDestroy() {
  // Nothing the menu started outlives it: the next scene (or a session's
  // end, which may move the data folder) finds the first profile on disk.
  ProfileWriteBehind::wait();
  MusicHandler::removeListener(loadedListener_);
  MusicHandler::removeFailureListener(failedListener_);
  Transactor::removeListener(balanceListener_);
}

}  // namespace beatclimb
