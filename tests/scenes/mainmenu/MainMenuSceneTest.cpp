// The main menu as a player meets it: the song list on an empty, a small and
// a large library, the keys, the pointer, previews, drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/MenuKeys.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/core/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/PopupMessenger.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "storage/FileHandler.h"
#include "visuals/AudioPeer.h"

namespace mainmenu_test {
namespace {

using platform::Key;

std::string textOf(const platform::GameObject& o) { return o.getComponent<platform::Text>()->text(); }

platform::ScrollSnapList& listOf(MenuHandler& m) { return *m.musicList.get(); }

// The live rows of the list, by the slot each shows.
std::vector<std::size_t> shownSlots(MenuHandler& m) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < listOf(m).panelCount(); ++i)
    if (listOf(m).panel(i)) out.push_back(i);
  return out;
}

TEST_F(MenuFixture, AnEmptyLibrarySaysSoAndPlaysNothing) {
  start();
  untilListed();
  MenuHandler& m = *menu();
  EXPECT_FALSE(m.hasSongs());
  EXPECT_FALSE(m.shownSong());
  EXPECT_EQ(textOf(object("LibraryStatus")), MenuHandler::kNoSongsText);
  EXPECT_FALSE(object("PlayButton").getComponent<platform::Button>()->interactable());
  EXPECT_FALSE(object("RandomButton").getComponent<platform::Button>()->interactable());
  // Nothing the player can do indexes into the empty list.
  click("PlayButton");
  click("RandomButton");
  key(Key::Return);
  key(Key::Left);
  key(Key::Down);
  key(Key::End);
  type("a");
  key(Key::Return);
  frames(30);
  EXPECT_FALSE(m.isStarting());
  EXPECT_EQ(scene(), 0);
  EXPECT_EQ(listOf(m).madePanelCount(), 0u);
}

TEST_F(MenuFixture, ThreeSongsAreThreeDressedRows) {
  addSong("Alpha.wav");
  addSong("b/Beta.wav");
  addSong("Gamma.wav");
  start();
  untilListed();
  MenuHandler& m = *menu();
  ASSERT_EQ(References::songs.size(), 3u);
  EXPECT_TRUE(m.shownSong()) << "a song is picked at the start";
  EXPECT_EQ(textOf(object("LibraryStatus")), "");
  EXPECT_TRUE(object("PlayButton").getComponent<platform::Button>()->interactable());

  ASSERT_EQ(shownSlots(m), (std::vector<std::size_t>{0, 1, 2}));
  for (std::size_t i = 0; i < 3; ++i) {
    platform::GameObject& row = *listOf(m).panel(i);
    const std::string title = beatclimb::MusicHandler::songName(References::songs[i]);
    EXPECT_EQ(row.name(), "(" + title + ")_button");
    const auto* label = row.child(0).child(0).getComponent<platform::Text>();
    EXPECT_EQ(label->text(), title);
    EXPECT_EQ(label->fontSize(), 60);
    // Not analysed yet: every row says so.
    EXPECT_TRUE(row.getComponent<platform::Animator>()->getBool("Unsaved"));
    const platform::Color tint = row.getComponent<platform::UiImage>()->color();
    EXPECT_EQ(tint, *m.shownSong() == i ? m.chosenButtonColor : m.unsavedButtonColor) << i;
  }

  // A click on a row shows its song at once and goes to the main page.
  click("SongsButton");
  settle();
  EXPECT_EQ(m.currentPage(), MenuHandler::kSongsPage);
  const std::size_t other = (*m.shownSong() + 1) % 3;
  clickAt(centreOf(*listOf(m).panel(other)));
  EXPECT_EQ(*m.shownSong(), other);
  EXPECT_EQ(m.currentPage(), MenuHandler::kMainPage);
  frames(2);
  EXPECT_EQ(textOf(m.text->gameObject()), beatclimb::MusicHandler::songName(References::songs[other]));
  frames(60);
  EXPECT_EQ(References::currentSong, beatclimb::MusicHandler::songName(References::songs[other]));
  EXPECT_TRUE(References::src->isPlaying()) << "the preview plays";
  EXPECT_EQ(textOf(m.highScoreText->gameObject()), "0");
}

TEST_F(MenuFixture, ALargeLibraryHasRowsOnlyInViewAndAnswersTheKeys) {
  // Empty files do for the list: it reads names, not sound.
  constexpr int kSongs = 2000;
  for (int i = 0; i < kSongs; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "disc %02d/Track %04d.wav", i / 100, i);
    const std::filesystem::path p = music.path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p).put('\0');
  }
  addSong("Zebra Crossing.wav");
  start();
  // The empty files do not play: without a hold the previews would go on
  // through them and, reaching the one song that plays, take the list to it.
  menu()->holdPreview(true);
  untilListed();
  MenuHandler& m = *menu();
  ASSERT_EQ(References::songs.size(), static_cast<std::size_t>(kSongs + 1));
  EXPECT_LT(listOf(m).madePanelCount(), 20u) << "rows for the view, not for the library";

  // (Each frame is drawn, so the list is checked where it is going rather
  // than waited for wherever that tells as much.)
  key(Key::Left);
  ASSERT_EQ(m.currentPage(), MenuHandler::kSongsPage);
  const int from = listOf(m).currentPanel();
  key(Key::Down);
  key(Key::Down);
  EXPECT_EQ(listOf(m).currentPanel(), from + 2);
  key(Key::PageDown);
  EXPECT_EQ(listOf(m).currentPanel(), from + 2 + beatclimb::MenuKeys::kPageRows);
  key(Key::End);
  EXPECT_EQ(listOf(m).currentPanel(), kSongs);
  key(Key::Home);
  EXPECT_EQ(listOf(m).currentPanel(), 0);
  // The wheel over the list moves it too.
  settle();
  input().injectMouse(platform::MouseAction::Move, centreOf(object("SongList")));
  input().injectWheel({0, -3});
  frames(2);
  EXPECT_EQ(listOf(m).currentPanel(), 3);

  // Typing finds the first song whose title starts with the letters typed.
  type("track 15");
  type("00");
  const auto found = beatclimb::MenuKeys::findByTitle("Track 1500");
  ASSERT_TRUE(found);
  EXPECT_EQ(listOf(m).currentPanel(), static_cast<int>(*found));
  settle();
  platform::GameObject* row = listOf(m).panel(*found);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name(), "(Track 1500)_button") << "a reused row shows its new song";
  EXPECT_LT(listOf(m).madePanelCount(), 40u) << "a jump of 1500 rows made no row per row passed";
  frames(static_cast<int>(beatclimb::MenuKeys::kPreviewDelay * 60) + 2);
  EXPECT_EQ(shownTitle(), "Track 1500") << "the song the list rests on is previewed";

  // Enter on the list plays the song it rests on; Esc goes back.
  key(Key::Up);
  key(Key::Return);
  EXPECT_TRUE(m.isStarting());
  EXPECT_EQ(shownTitle(), "Track 1499");
}

// The menu opens on any song of the whole library, the demo songs listed
// first or not: by its own generator, which a headless run seeds the same
// each time and a player's game from entropy.
TEST_F(MenuFixture, TheMenuOpensOnASongOfTheWholeLibraryPickedByItsOwnSeed) {
  testing_support::TempDir demos;
  const std::filesystem::path demo = demos.path() / "Demo.wav";
  testing_support::writeWav(demo, 1, kRate, testing_support::synthSong(1, kRate, 1));
  for (int i = 0; i < 11; ++i) addSong("Song " + std::to_string(i) + ".wav", 1);
  auto openedOn = [&](std::uint32_t seed) {
    session.reset();
    beatclimb::PlayOptions options;
    options.songs = {demo.string()};
    options.menuSeed = seed;
    start(options);
    untilListed();
    frames(1);
    return shownTitle();
  };
  std::set<std::string> titles;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) titles.insert(openedOn(seed));
  EXPECT_GE(titles.size(), 3u) << "not the same song at each start";
  EXPECT_EQ(openedOn(4), openedOn(4)) << "the same seed opens on the same song";

  // "random" draws from the menu's generator, never from the game's, which
  // a run seeds for its level.
  MenuHandler& m = *menu();
  platform::Random::initState(7);
  const int untouched = platform::Random::range(0, 1 << 30);
  platform::Random::initState(7);
  for (int i = 0; i < 5; ++i) m.RandomSong();
  EXPECT_EQ(platform::Random::range(0, 1 << 30), untouched);

  using beatclimb::PlaySession;
  beatclimb::PlayOptions headless;
  headless.headless = true;
  EXPECT_EQ(PlaySession::songPickSeed(headless), PlaySession::kHeadlessSongPickSeed);
  headless.menuSeed = 99;
  EXPECT_EQ(PlaySession::songPickSeed(headless), 99u);
  const beatclimb::PlayOptions player;
  EXPECT_NE(PlaySession::songPickSeed(player), PlaySession::songPickSeed(player)) << "entropy for a player";
}

TEST_F(MenuFixture, ASongChosenWhileTheListFillsIsKept) {
  testing_support::TempDir demos;
  const std::filesystem::path demo = demos.path() / "Demo.wav";
  testing_support::writeWav(demo, 1, kRate, testing_support::synthSong(3, kRate, 1));
  for (int i = 0; i < 800; ++i) {
    // Names built by appending: g++ 12 -O2 sees a false overlap (-Wrestrict)
    // in a literal + a temporary string.
    std::string disc = "disc ", track = "T";
    disc += std::to_string(i / 100);
    track += std::to_string(i);
    track += ".wav";
    const std::filesystem::path p = music.path() / disc / track;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p).put('\0');
  }
  beatclimb::PlayOptions options;
  options.songs = {demo.string()};
  start(options);
  menu()->selectSong(0);
  untilListed();
  frames(2);
  EXPECT_EQ(shownTitle(), "Demo") << "the pick once the list is complete is for a player who has not chosen";
}

TEST_F(MenuFixture, EscClosesTheFrontPopupBeforeAnythingElse) {
  addSong("Alpha.wav");
  start();
  untilListed();
  MenuHandler& m = *menu();
  click("SettingsButton");
  ASSERT_TRUE(object("SettingsPanel").activeSelf());
  click("ExchangeButton");
  key(Key::Escape);
  EXPECT_FALSE(platform::GameObject::find("ExchangePanel"));
  key(Key::Escape);
  EXPECT_FALSE(platform::GameObject::find("SettingsPanel"));
  key(Key::Right);
  settle();
  EXPECT_EQ(m.currentPage(), MenuHandler::kShopPage);
  key(Key::Escape);
  settle();
  EXPECT_EQ(m.currentPage(), MenuHandler::kMainPage);
}

TEST_F(MenuFixture, APlayPressedWhileAPreviewLoadsPlaysTheSongShown) {
  addSong("Alpha.wav", 20);
  addSong("Beta.wav", 20);
  start();
  untilListed();
  frames(60);
  MenuHandler& m = *menu();
  const std::size_t heard = *m.shownSong();
  const std::size_t next = 1 - heard;
  m.selectSong(next);  // the preview of next is only starting to load
  m.StartGame();
  EXPECT_EQ(*m.shownSong(), next);
  EXPECT_TRUE(m.isStarting());
  // Whatever load finishes during the fade, the loading screen gets the song shown.
  References::songIndex = static_cast<int>(heard);
  m.toLoadScene();
  EXPECT_EQ(References::songIndex, static_cast<int>(next));
}

TEST_F(MenuFixture, TheSongPlayedIsDecodedOnceFromItsPreviewToTheLoadingScreen) {
  addSong("Alpha.wav", 20);
  addSong("Beta.wav", 20);
  start();
  untilListed();
  frames(30);
  MenuHandler& m = *menu();
  const std::size_t next = 1 - *m.shownSong();
  const std::uint64_t before = platform::AudioClipRequest::decodesSent();
  m.selectSong(next);
  m.StartGame();
  m.StartGame();  // a second press while the fade runs
  EXPECT_EQ(platform::AudioClipRequest::decodesSent(), before + 1) << "the preview's decode serves the run";
  for (int i = 0; i < 60 * 8 && !(scene() == 1 && References::src && References::src->clip()); ++i) frames(1);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(References::currentSong, beatclimb::MusicHandler::songName(References::songs[next]));
  EXPECT_EQ(platform::AudioClipRequest::decodesSent(), before + 1) << "the loading screen decodes nothing";
}

TEST_F(MenuFixture, ASongDecodedAlreadyLoadsAtOnceAndThePreviewsGoOn) {
  addSong("Alpha.wav", 1);
  addSong("Beta.wav", 1);
  start();
  untilListed();
  MenuHandler& m = *menu();
  frames(10);
  const std::size_t heard = *m.shownSong();
  ASSERT_EQ(References::currentSong, beatclimb::MusicHandler::songName(References::songs[heard]));
  // The source lost its clip (a load that failed half way): the same song
  // again comes from the decode kept, within the call.
  References::src->setClip(nullptr);
  const std::uint64_t decodes = platform::AudioClipRequest::decodesSent();
  m.switchSong(References::songs[heard]);
  EXPECT_TRUE(References::src->clip());
  EXPECT_EQ(platform::AudioClipRequest::decodesSent(), decodes);
  // The one-second preview ends and the next song follows: nothing waits on
  // a load that already happened.
  for (int i = 0; i < 60 && *m.shownSong() == heard; ++i) frames(1);
  EXPECT_NE(*m.shownSong(), heard);
}

// A real library has files that do not play: the previews go on past them.
TEST_F(MenuFixture, AFileThatCannotPlayHandsThePreviewsToTheNextSong) {
  addSong("Alpha.wav", 1);
  const std::string broken = (music.path() / "Broken.wav").string();
  std::ofstream(broken).put('\0');
  addSong("Charlie.wav", 1);
  start();
  untilListed();
  MenuHandler& m = *menu();
  const auto at = std::find(References::songs.begin(), References::songs.end(), broken);
  ASSERT_NE(at, References::songs.end());
  const auto index = static_cast<std::size_t>(at - References::songs.begin());
  m.selectSong(index);
  frames(1);
  for (int i = 0; i < 120 && References::currentSong == "Broken"; ++i) frames(1);
  for (int i = 0; i < 120 && !(References::src->clip() && References::src->isPlaying()); ++i) frames(1);
  const std::string after = beatclimb::MusicHandler::songName(References::songs[(index + 1) % 3]);
  EXPECT_EQ(References::currentSong, after) << "the song after the broken one plays";
  EXPECT_EQ(shownTitle(), after);
  EXPECT_TRUE(References::src->isPlaying());
  // The one-second previews keep going round, past the broken file each time.
  std::set<std::string> heard;
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    if (References::src->isPlaying()) heard.insert(References::currentSong);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Alpha", "Charlie"}));

  // The songs page resting on the broken row asks for it once: asked again
  // each time the next song takes over, it would never let that one play.
  int failures = 0;
  const platform::ListenerId id = beatclimb::MusicHandler::addFailureListener([&failures] { ++failures; });
  m.holdPreview(true);
  key(Key::Left);
  settle();
  listOf(m).goToPanel(static_cast<int>(index));
  settle();
  m.holdPreview(false);
  frames(120);
  beatclimb::MusicHandler::removeFailureListener(id);
  EXPECT_EQ(failures, 1);
  EXPECT_NE(References::currentSong, "Broken");
  EXPECT_TRUE(References::src->isPlaying());
}

TEST_F(MenuFixture, PreviewsStopAfterALapOfFilesThatCannotPlay) {
  for (const char* name : {"Bad 1.wav", "Bad 2.wav", "Bad 3.wav"}) std::ofstream(music.path() / name).put('\0');
  int failures = 0;
  const platform::ListenerId id = beatclimb::MusicHandler::addFailureListener([&failures] { ++failures; });
  start();
  untilListed();
  frames(120);
  const int lap = failures;
  EXPECT_GE(lap, 3) << "each song was tried";
  EXPECT_LE(lap, 4) << "a lap, and the one picked again once the list was complete";
  frames(120);
  EXPECT_EQ(failures, lap) << "no more tries";
  beatclimb::MusicHandler::removeFailureListener(id);
}

TEST_F(MenuFixture, PreviewsLeaveNoSongFolderBehind) {
  const std::vector<std::string> songs = {addSong("Alpha.wav", 1), addSong("Beta.wav", 1), addSong("Gamma.wav", 1)};
  start();
  untilListed();
  std::set<std::string> heard;
  for (int i = 0; i < 60 * 5; ++i) {
    frames(1);
    if (References::src->isPlaying()) heard.insert(References::currentSong);
  }
  ASSERT_EQ(heard.size(), 3u) << "every song was previewed";
  for (const std::string& song : songs) {
    EXPECT_FALSE(std::filesystem::exists(beatclimb::FileHandler::songFolderOf(song))) << song;
  }
}

TEST_F(MenuFixture, ASecondFileOfTheSongHeardShowsWithoutAReload) {
  const std::string first = addSong("one/Same.wav");
  const std::string second = addSong("two/Same.wav");
  addSong("Other.wav");
  References::currentSong = "Same";
  ASSERT_TRUE(beatclimb::FileHandler::saveLevelScore(77));
  start();
  untilListed();
  MenuHandler& m = *menu();
  m.switchSong(first);
  frames(60);
  ASSERT_EQ(References::currentSong, "Same");
  const auto clip = References::src->clip();
  const auto index = std::find(References::songs.begin(), References::songs.end(), second) - References::songs.begin();
  // What the switch must write anew, made stale.
  m.highScoreText->setText("stale");
  m.text->setText("stale");
  m.switchSong(second);
  EXPECT_EQ(*m.shownSong(), static_cast<std::size_t>(index));
  EXPECT_EQ(m.songIndex, index) << "the advance goes on from the file shown";
  EXPECT_EQ(textOf(m.highScoreText->gameObject()), "77") << "the best score shown";
  frames(5);
  EXPECT_EQ(textOf(m.text->gameObject()), "Same") << "the title shown";
  EXPECT_EQ(References::src->clip(), clip) << "nothing reloaded";
}

TEST_F(MenuFixture, IndicesFromAnEarlierListAreCheckedAgainstThisOne) {
  addSong("Alpha.wav", 1);
  addSong("Beta.wav", 1);
  References::songIndex = 40;
  References::prevSongIndex = 70;
  start();
  untilListed();
  MenuHandler& m = *menu();
  m.songIndex = 40;
  // The one-second previews end and the advance moves on within the list.
  frames(200);
  EXPECT_LT(m.songIndex, 2);
  EXPECT_TRUE(m.shownSong());
}

TEST_F(MenuFixture, DroppedFilesAndFoldersJoinTheListAndAreSelected) {
  addSong("Alpha.wav");
  testing_support::TempDir elsewhere;
  const std::filesystem::path single = elsewhere.path() / "Dropped Song #1.wav";
  testing_support::writeWav(single, 1, kRate, testing_support::synthSong(2, kRate, 1));
  const std::filesystem::path folder = elsewhere.path() / "album";
  std::filesystem::create_directories(folder / "cd2");
  testing_support::writeWav(folder / "cd2" / "Deep.wav", 1, kRate, testing_support::synthSong(2, kRate, 1));
  std::ofstream(elsewhere.path() / "notes.txt") << "not music";
  start();
  untilListed();
  MenuHandler& m = *menu();

  input().injectFileDrop(single.string());
  frames(3);
  EXPECT_EQ(shownTitle(), "Dropped Song #1");
  EXPECT_EQ(m.currentPage(), MenuHandler::kSongsPage);

  input().injectFileDrop(folder.string());
  for (int i = 0; i < 200 && shownTitle() != "Deep"; ++i) frames(1);
  EXPECT_EQ(shownTitle(), "Deep");
  EXPECT_EQ(References::songs.size(), 3u);

  input().injectFileDrop((elsewhere.path() / "notes.txt").string());
  frames(2);
  EXPECT_EQ(References::songs.size(), 3u);
  const auto* messenger = References::messenger.get();
  ASSERT_NE(messenger, nullptr);
  EXPECT_EQ(messenger->text->text(), "Not a song: notes.txt");
}

TEST_F(MenuFixture, MakesTheMusicPlayerOnceAndKeepsItAcrossLoads) {
  addSong("Alpha.wav");
  start();
  platform::GameObject* music = platform::GameObject::find("MusicPlayer");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music, platform::GameObject::findWithTag("MusicPlayer"));
  EXPECT_EQ(References::src, music->getComponent<platform::AudioSource>()) << "the references resolve from it";
  EXPECT_EQ(References::peer.get(), music->getComponent<beatclimb::AudioPeer>());
  session->host().engine().scenes().loadScene(0);  // back to the menu after a run
  frames(2);
  EXPECT_EQ(platform::GameObject::find("MusicPlayer"), music) << "the same object, not a second one";
  EXPECT_EQ(References::src, music->getComponent<platform::AudioSource>());
  EXPECT_TRUE(menu()->hasStarted()) << "a new menu on it";
}

// The session walks the folders once: back from a run the menu lists every
// song in its first frame, and a song added since joins only when the
// player asks (the Refresh button, or F5 on any page).
TEST_F(MenuFixture, BackToTheMenuTheListIsThereAtOnceAndARefreshAddsNewSongs) {
  addSong("Alpha.wav");
  addSong("Bravo.wav");
  start();
  untilListed();
  const std::vector<std::string> before = References::songs;
  const std::string charlie = addSong("Charlie.wav");

  session->host().engine().scenes().loadScene(0);  // back to the menu after a run
  frames(2);
  EXPECT_EQ(References::songs, before) << "listed at once, and not walked again";
  EXPECT_TRUE(listed());

  menu()->showSongs();
  settle();
  click("RefreshButton");
  const auto* messenger = References::messenger.get();
  ASSERT_NE(messenger, nullptr);
  EXPECT_EQ(messenger->text->text(), "Looking for new songs...");
  untilListed();
  ASSERT_EQ(References::songs.size(), before.size() + 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), References::songs.begin())) << "the list only grows";
  EXPECT_EQ(References::songs.back(), charlie);

  menu()->showMain();
  settle();
  key(platform::Key::F5);
  untilListed();
  EXPECT_EQ(References::songs.size(), before.size() + 1) << "each song once";
}

TEST(MenuEasterEgg, TheKeywordsAnywhereInThePath) {
  const struct {
    const char* path;
    bool egg;
  } cases[] = {
      {"/music/Jelvo-Parnic Mix.mp3", true},
      {"/music/Never Gonna Give You Up.ogg", true},
      {"/music/Never Give Up.ogg", false},
      {"/music/jelvo and parnic/anything.wav", true},
      {"/music/JELVO.wav", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuHandler::isEasterEgg(c.path), c.egg) << c.path;
}

}  // namespace
}  // namespace mainmenu_test
