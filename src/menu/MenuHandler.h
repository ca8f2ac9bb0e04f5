#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "menu/CurrencyTexts.h"
#include "menu/SongDrops.h"
#include "menu/SongLibrary.h"
#include "platform/core/ListenerList.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/Text.h"
#include "storage/UserData.h"

namespace beatclimb {

class CharacterData;
class Fader;
class PluginWrapper;
class ThemeData;

// The main menu (scene 0): the song list, previews of the selected song that
// play one after another, the selected song's best score, the balances and
// the energy, the pages (song list, main, shop), the theme and style
// selection, the profile made on the very first start, and the start of a
// game through the fader and the loading screen.
//
// The song list is virtual: References::songs may hold ten thousand songs,
// and only the rows in view exist (musicList in its virtual mode), each
// dressed as the song button of its song when it comes into view: name
// "(title)_button", the title at font size 60, the "Unsaved" look for a song
// whose level is not cached, the marquee for a long title, the best score. A
// row's facts come from the song library, which reads them when the row is
// first shown and remembers them per song key. The list grows while the
// menu runs (the folder search fills it, and files or folders dropped onto
// the window join it and are selected).
//
// The menu shows one song at a time (the label, the best score, the
// highlighted row): the one the player picked last. A preview may still be
// loading it; "play" plays the song shown, never the one heard before it.
// With no songs the menu says so and "play" and "random" do nothing.
class MenuHandler : public platform::Behaviour {
 public:
  static constexpr int kSongsPage = 0;
  static constexpr int kMainPage = 1;
  static constexpr int kShopPage = 2;
  static constexpr int kLoadingScene = 1;
  static constexpr int kSongTitleFontSize = 60;
  static constexpr int kStartGems = 200;   // the first start's balances
  static constexpr int kStartNotes = 100;
  static constexpr float kAdvanceBeforeEnd = 0.5f;  // seconds before a preview's end at which the next one starts
  static constexpr const char* kMenuIndex = "menu_index";
  static constexpr const char* kUnsaved = "Unsaved";
  static constexpr const char* kBestScoreChild = "BestScore";  // a song button's optional best-score text
  static constexpr std::uint32_t kDefaultSongPickSeed = 1;  // a menu nobody seeded picks reproducibly

  // Scene data.
  platform::Handle<platform::Text> text;          // the selected song's title
  platform::Handle<platform::Animator> animator;  // the pages: integer "menu_index"
  platform::Handle<Fader> fader;
  platform::ObjectRef songButtonTemplate;
  platform::ObjectRef Jelvo;  // the easter-egg picture
  std::vector<CurrencyTexts> texts;
  platform::Handle<platform::Text> energyText;
  platform::Handle<platform::Text> highScoreText;
  platform::Handle<platform::ScrollSnapList> musicList;
  platform::Color chosenButtonColor = platform::Color::white();
  platform::Color unsavedButtonColor = platform::Color::white();
  std::shared_ptr<const platform::AnimatorController> audioController;
  std::vector<platform::Handle<platform::Graphic>> colorVisualizingImages;
  std::vector<platform::Handle<ThemeData>> themes;
  std::vector<platform::Handle<CharacterData>> charStyles;
  // Scene data of the desktop build.
  platform::Handle<platform::Button> playButton;
  platform::Handle<platform::Button> randomButton;
  // Where the menu says it is looking for songs, or how to add some.
  std::vector<platform::Handle<platform::Text>> libraryStatusTexts;
  // The desktop build's song search; without one (the phone's fixed list) a
  // row's facts are read from the song folders.
  platform::Handle<PluginWrapper> songLibrary;
  // The colour pulse's share of the full blend: calm visuals pulse less.
  float colorPulseAmount = 1;
  // The first start asks the first run to open on the tutorial; a session
  // with nobody to read it (headless, without the autopilot) does not.
  bool tutorialOnFirstStart = true;
  // The menu's own random picks (the start's song, "random"), apart from the
  // game's generator: a run seeds that one for its level, and nothing the
  // menu draws may change what a run or a replay draws. The session seeds it
  // (from entropy for a player, with a fixed seed headless) and keeps it
  // across visits, so that each visit picks anew.
  std::shared_ptr<std::mt19937> songPicks = std::make_shared<std::mt19937>(kDefaultSongPickSeed);

  // Code fields.
  std::vector<bool> isSongLevelSaved;  // per song, as far as its row has been shown
  int songIndex = 0;                   // the song the automatic advance goes on from
  std::optional<UserData> user;        // the profile read when the menu started

  static constexpr const char* kSearchingText = "Looking for songs...";
  static constexpr const char* kRefreshingText = "Looking for new songs...";
  static constexpr const char* kStillSearchingText = "Still looking for songs...";
  static constexpr const char* kNoSongsText =
      "No songs yet. Put music in your Music folder, start with --music FOLDER, or drop files here.";

  void switchSong(const std::string& song);
  void updateCurrentSongInformation();
  void UpdateUserInfo();
  void SetGemText(const std::string& value);
  void SetNoteText(const std::string& value);
  void showSongs();
  void showMain();
  void showShop();
  void StartGame();
  void toLoadScene();
  void OpenExchangeMenu();
  void addGold(int amount);

  // The "random" button: another song than the one shown, picked at random.
  void RandomSong();
  // Walks the music folders again for songs added since they were first
  // listed (the list is kept across visits); says so when a walk is still
  // under way.
  void RefreshSongs();
  // The song at index, as a click on its row does it (without leaving the page).
  void selectSong(std::size_t index);
  // The song the menu shows, the one "play" plays; none without songs.
  std::optional<std::size_t> shownSong() const { return shown_; }
  int currentPage() const;
  bool hasSongs() const;
  // Whether a started game is fading out towards the loading screen.
  bool isStarting() const { return starting_; }
  // The automatic advance and preview start wait while this is set (the
  // calibration screen plays its own clicks).
  void holdPreview(bool hold);

  // The easter egg's rule, on the lower-cased path: "jelvo" and "parnic", or
  // all of "never", "gonna", "give", "you" and "up".
  static bool isEasterEgg(const std::string& path);

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  // The start sequence's parts.
  void readProfile();
  void repairThemeColors();
  void firstStart();
  void prepareSongList();
  void handOverTheMusic() const;

  // The song list.
  void bindSongRow(std::size_t index, platform::GameObject& row);
  void wireRow(platform::GameObject& row);
  void retintRow(std::size_t index);
  SongRow factsOf(std::size_t index);
  void followSongList();
  void showSongDetails(std::size_t index);
  void refreshLibraryState();
  void previewFailed();
  bool previewEnded() const;
  void advancePreview();
  // The song the menu opens on, from firstDraw_.
  void pickFirst();
  // Uniform over the songs other than the one shown.
  void pickAnother();
  void pickAgainOnceListed();
  void takeDroppedSongs();
  std::optional<std::size_t> indexOf(const std::string& path) const;

  std::optional<std::size_t> shown_;
  std::size_t chosen_ = 0;          // the song a started game plays
  std::vector<std::optional<SongRow>> readFacts_;  // without a library: per song, once read
  SongDrops drops_;
  std::optional<std::size_t> pendingSelection_;  // a dropped song, selected once it is listed
  std::size_t listed_ = 0;          // songs the list has slots for
  bool pickFirstSong_ = false;      // the start found no song to pick yet
  // The start picked from the songs listed so far (the demo songs, most
  // often): once the walk has listed all, the menu picks again among all,
  // unless the player has picked a song by then.
  bool pickAgainOnceListed_ = false;
  std::uint32_t firstDraw_ = 0;  // the start's one draw from songPicks, for its pick and the one again
  bool playerChose_ = false;  // a row, a key, "random", a drop or a file the game was opened with
  // Previews that failed one after another: after a lap of them (every song
  // in the list once) the advance stops trying.
  std::size_t failedInARow_ = 0;
  bool starting_ = false;
  bool held_ = false;
  platform::RoutineId loading_ = 0;  // the preview load under way
  bool previewPending_ = false;      // asked for and neither loaded nor failed yet
  std::vector<platform::ObjectRef> wiredRows_;
  platform::ListenerId loadedListener_ = 0;
  platform::ListenerId failedListener_ = 0;
  platform::ListenerId balanceListener_ = 0;
};

}  // namespace beatclimb
