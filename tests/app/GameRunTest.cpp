// A song from the first scene to the end screen and back, as a player gets
// it: the scene order and its fades, the cache the first play leaves, the
// run's figures, the score and what the end screen pays, and a second play
// from that cache.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "levelgen/Level.h"
#include "menu/MenuHandler.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/game/GameWorldData.h"
#include "platform/ui/Animator.h"
#include "run/PopupMessenger.h"
#include "scenes/common/ProfileNotice.h"
#include "storage/FileHandler.h"

namespace game_run_test {
namespace {

namespace fs = std::filesystem;
using beatclimb::FileHandler;
using beatclimb::References;
using platform::GameObject;

constexpr double kFade = 3;  // seconds from a fade's request to its scene change
constexpr float kClimbSpeed = 21;  // units per second: twice the course's 10.5

std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

float songLength() { return References::src && References::src->clip() ? References::src->clip()->length() : 0; }

fs::path songFolder() { return FileHandler::songFolderOf(testSong()); }

// Every pooled piece under the level's parent, frame by frame: a copy that
// was on screen, or bursting after being collected, must not be taken for a
// placement elsewhere.
class PoolWatch {
 public:
  void look() {
    const GameObject* parent = GameObject::find("Level");
    const platform::Camera* camera = platform::Camera::main();
    if (!parent || !camera) return;
    const float cameraY = camera->transform().position().y;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      GameObject& piece = parent->child(i);
      if (piece.compareTag("WallLeft") || piece.compareTag("WallRight")) continue;
      const platform::Vector3 p = piece.transform().position();
      const auto* sprite = piece.getComponent<platform::SpriteRenderer>();
      const bool active = piece.activeSelf();
      const bool inView = std::abs(p.y - cameraY) < camera->orthographicSize() + 1;
      const bool bursting = active && sprite && !sprite->enabled();  // a collected gem
      auto [it, fresh] = seen_.try_emplace(piece.handleId().index, Seen{});
      Seen& before = it->second;
      // Placed again while it stood somewhere: a copy reused.
      const bool reused = !fresh && before.active && active && std::abs(p.y - before.y) > kTeleport;
      if (reused) ++reuses;
      if (reused && (before.inView || before.bursting)) ++reusedInUse;
      before = {active, inView, bursting, p.y};
    }
  }
  int reuses = 0;       // placements of a copy that stood somewhere else
  int reusedInUse = 0;  // of them, copies that were on screen or bursting the frame before

 private:
  static constexpr float kTeleport = 3;  // world units in a frame: no falling piece moves that far
  struct Seen {
    bool active = false;
    bool inView = false;
    bool bursting = false;
    float y = 0;
  };
  std::map<std::uint32_t, Seen> seen_;
};

TEST_F(GameRun, AFirstPlayGoesFromTheLoadingScreenToTheEndScreenAndPaysOnce) {
  play([](beatclimb::PlayOptions& o) { o.autopilot = true; });
  int lastDistance = 0;
  float lastProgress = 0;
  int fallingFigures = 0;
  std::optional<double> levelReadyAt;
  std::optional<float> endScreenAtSongTime;
  bool levelOnMusicPlayer = true;
  watch = [&] {
    if (scene() == 1 && !levelReadyAt) {
      const GameObject* title = GameObject::find("SongTitle");
      if (title) levelReadyAt = now();
    }
    if (!inGameScene()) return;
    const GameObject* music = GameObject::find("MusicPlayer");
    if (!run()->summary) levelOnMusicPlayer = levelOnMusicPlayer && music && music->getComponent<beatclimb::Level>();
    if (run()->meters < lastDistance || run()->progressPrev < lastProgress) ++fallingFigures;
    lastDistance = run()->meters;
    lastProgress = run()->progressPrev;
    if (run()->summary && !endScreenAtSongTime) endScreenAtSongTime = References::src->time();
  };
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(session->observer().runEnded());

  // Menu, loading screen, game, each change 3 s after its fade began: the
  // menu's at once (nobody presses Play headless), the loading screen's when
  // the level was ready.
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[0].scene, 0);
  EXPECT_EQ(visits[1].scene, 1);
  EXPECT_EQ(visits[2].scene, 2);
  EXPECT_NEAR(visits[1].time - visits[0].time, kFade, 2 * kFrame);
  ASSERT_TRUE(levelReadyAt);
  EXPECT_NEAR(visits[2].time - *levelReadyAt, kFade, 2 * kFrame);

  // The cache of a first play: the three files, at this build's version.
  EXPECT_TRUE(fs::is_regular_file(songFolder() / "level_data.vqx"));
  EXPECT_TRUE(fs::is_regular_file(songFolder() / "spectrum_data.vqx"));
  EXPECT_EQ(FileHandler::GetLevelVersion(testSong()), 200.0f);

  EXPECT_TRUE(levelOnMusicPlayer) << "the Level rides on the music player through the run";
  EXPECT_EQ(fallingFigures, 0) << "distance and progress never fall";
  ASSERT_TRUE(endScreenAtSongTime);
  EXPECT_GT(*endScreenAtSongTime, songLength() - 4);

  const beatclimb::RunSummary s = session->observer().summary();
  EXPECT_EQ(s.song, "TEST CLIMB");
  EXPECT_FALSE(s.cached);
  EXPECT_TRUE(s.completed);
  EXPECT_EQ(s.deaths, 0);
  ASSERT_TRUE(s.score);
  EXPECT_EQ(*s.score, s.distance + 2 * s.gems + 5 * 100) << "a finished song counts 100 % progress";
  EXPECT_EQ(run()->endGameScore->text(), std::to_string(*s.score)) << "the count-up ends at the total";
  EXPECT_EQ(s.bestScore, s.score) << "a song's first score is its best";
  EXPECT_EQ(s.gemsPaid, s.gems);
  EXPECT_EQ(s.notesPaid, s.noteGems);
  ASSERT_TRUE(s.loadMs);
  EXPECT_LE(s.clockDriftMs, 30) << "the music clock keeps to the song";

  // The end screen pays once: staying on it pays nothing more.
  runFor(5);
  const auto profile = FileHandler::LoadUserData();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->gems, s.gems);
  EXPECT_EQ(profile->noteGems, s.noteGems);

  // Back to the menu: the music player carries nothing of the run; what it
  // has is the band levels' reload and the new menu's own fade animator and
  // song-information listener.
  click("Menu");
  ASSERT_TRUE(runUntil([&] { return scene() == 0; }));
  runFor(0.5);
  const GameObject* music = GameObject::find("MusicPlayer");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->getComponent<beatclimb::Level>(), nullptr);
  const auto* menu = GameObject::find("MenuCanvas")->getComponent<beatclimb::MenuHandler>();
  const auto animators = music->getComponents<platform::Animator>();
  ASSERT_EQ(animators.size(), 1u) << "the run's music fade-out went with the scene";
  EXPECT_EQ(animators[0]->controller(), menu->audioController.get());
  EXPECT_TRUE(beatclimb::LevelMenuHandler::playerReviveEvent.empty());
  EXPECT_EQ(beatclimb::MusicHandler::musicLoadedEvent.size(), 2u) << "the band levels' and the menu's";
}

// Every second as dense as the generator can make one: density 3, three
// 3-tile obstacles, one of them deadly, a gem beside each.
void makeEverySecondDensest(beatclimb::Level& level) {
  constexpr float kDensity = 3;
  constexpr float kSecondHeight = 11;  // the generator's tiles per second
  for (std::size_t s = 0; s < level.subLevels.size(); ++s) {
    beatclimb::SubLevel& sub = level.subLevels[s];
    sub.density = kDensity;
    sub.loadableObstacles.clear();
    sub.loadableScores.clear();
    for (int k = 1; k <= 3; ++k) {
      beatclimb::Obstacle o;
      o.density = kDensity;
      o.y = static_cast<float>(k) * (kSecondHeight / kDensity);
      o.size = 3;
      o.build = true;
      o.deadly = k == 2;
      o.subLevel_ID = static_cast<int>(s);
      o.id = k - 1;
      sub.loadableObstacles.push_back(o);
      beatclimb::ScoreObject gem;
      gem.xOffset = 2;
      gem.y = o.y + kDensity;
      sub.loadableScores.push_back(gem);
    }
  }
}

// The pools are sized for the densest level and the fastest climb: carried
// up through the densest course twice as fast as it is laid out, zigzagging
// through gems, the character never sees a piece on screen, or a gem it has
// just burst, taken away for a placement further up.
TEST_F(GameRun, NoPieceOnScreenOrJustCollectedIsTakenForTheNextPlacement) {
  play();
  // The game scene is built and woken; its builder lays out nothing before
  // the scene's first frame, so the level can still be made denser.
  ASSERT_TRUE(runUntil([&] { return scene() == 2; }));
  beatclimb::Level* level = GameObject::find("MusicPlayer")->getComponent<beatclimb::Level>();
  ASSERT_NE(level, nullptr);
  makeEverySecondDensest(*level);
  ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
  using namespace beatclimb::game;
  platform::Physics2D::ignoreLayerCollision(kPlayerLayer, kObstacleLayer);  // through the ledges
  const double start = now();
  PoolWatch pools;
  int reuses = 0;
  watch = [&] {
    if (!inGameScene() || run()->summary) return;
    const auto t = static_cast<float>(now() - start);
    character()->transform().setPosition({2 * std::sin(3 * t), 2 + kClimbSpeed * t, 0});
    pools.look();
    reuses = pools.reuses;
  };
  ASSERT_TRUE(runUntil([&] { return run()->summary.has_value(); }));
  EXPECT_GT(reuses, 20) << "the pools went round";
  EXPECT_GT(run()->gems, 0);
  EXPECT_EQ(pools.reusedInUse, 0);
}

// A second play takes the cache the first one left, without decoding the
// song on the loading screen, and leaves the spectrum file as it was; a
// worse second run keeps the first one's best score.
TEST_F(GameRun, ASecondPlayComesFromTheCacheAndKeepsTheBestScore) {
  play();
  ASSERT_TRUE(runToEnd());
  const beatclimb::RunSummary first = session->observer().summary();
  ASSERT_TRUE(first.score);
  const fs::path spectrum = songFolder() / "spectrum_data.vqx";
  const std::string bytes = readAll(spectrum);
  const auto written = fs::last_write_time(spectrum);
  session.reset();

  // As in a new process, no song decoded yet: the menu's Play decodes it
  // during its fade, and the loading screen takes that decode.
  beatclimb::MusicHandler::releaseDecodedSong();
  const std::uint64_t decodesBefore = platform::AudioClipRequest::decodesSent();
  std::uint64_t decodesInMenu = decodesBefore;
  std::optional<std::uint64_t> decodesInGame;
  // The loading screen's fade to the game starts at once on a cached song;
  // the song's title stays readable over the black meanwhile.
  std::optional<double> loadingSince;
  std::optional<int> titlePixelsOnBlack;
  watch = [&] {
    if (scene() == 0) decodesInMenu = platform::AudioClipRequest::decodesSent();
    if (scene() == 2 && !decodesInGame) decodesInGame = platform::AudioClipRequest::decodesSent();
    if (scene() == 1 && !loadingSince) loadingSince = now();
    if (scene() == 1 && !titlePixelsOnBlack && now() - *loadingSince > kFade - 0.5) {
      const std::optional<platform::Image> frame = session->host().renderer().window().captureFrame();
      if (!frame) return;
      int bright = 0;
      for (std::size_t i = 0; i + 3 < frame->rgba.size(); i += 4) {
        if (frame->rgba[i] > 200 && frame->rgba[i + 1] > 200 && frame->rgba[i + 2] > 200) ++bright;
      }
      titlePixelsOnBlack = bright;
    }
  };
  play([](beatclimb::PlayOptions& o) { o.drawEveryFrame = true; });
  // Die early, decline the revive: a short run with a low score.
  ward = false;
  ASSERT_TRUE(runUntil([&] { return inGameScene() && References::currentSongTime > 2; }));
  EXPECT_EQ(decodesInMenu, decodesBefore + 1) << "Play decodes the song";
  ASSERT_TRUE(decodesInGame);
  EXPECT_EQ(*decodesInGame, decodesInMenu) << "the loading screen decodes nothing";
  ASSERT_TRUE(titlePixelsOnBlack);
  EXPECT_GT(*titlePixelsOnBlack, 100) << "the title shows while the loading screen waits for the game";
  character()->Die(nullptr);
  ASSERT_TRUE(runUntil([&] { return GameObject::find("Decline") != nullptr; }));
  click("Decline");
  ASSERT_TRUE(runToEnd());
  const beatclimb::RunSummary second = session->observer().summary();
  EXPECT_TRUE(second.cached);
  EXPECT_FALSE(second.completed);
  EXPECT_EQ(second.deaths, 1);
  ASSERT_TRUE(second.score);
  EXPECT_LT(*second.score, *first.score);
  EXPECT_EQ(second.bestScore, first.score) << "the best score is the highest";
  EXPECT_EQ(readAll(spectrum), bytes);
  EXPECT_EQ(fs::last_write_time(spectrum), written) << "a cached play writes no spectrum";
}

// A profile that cannot be read is not replaced in silence: the main menu's
// first start sets it aside, starts a new one, and the popup says so.
TEST_F(GameRun, AnUnreadableProfileIsKeptAsideAndThePlayerIsTold) {
  fs::create_directories(fs::path(FileHandler::profilePath()).parent_path());
  std::ofstream(FileHandler::profilePath(), std::ios::binary) << "not a profile";
  play();
  runFor(0.2);
  ASSERT_EQ(scene(), 0);

  const beatclimb::PopupMessenger* messenger = References::messenger.get();
  ASSERT_NE(messenger, nullptr);
  EXPECT_NE(messenger->text->text().find("Your profile could not be read"), std::string::npos)
      << messenger->text->text();
  EXPECT_EQ(messenger->img->color(), beatclimb::ProfileNotice::kColor);
  std::vector<fs::path> keptAside;
  for (const auto& entry : fs::directory_iterator(fs::path(FileHandler::profilePath()).parent_path())) {
    if (entry.path().filename().string().starts_with("USER_DATA.vqx.unreadable")) keptAside.push_back(entry.path());
  }
  ASSERT_EQ(keptAside.size(), 1u);
  EXPECT_EQ(readAll(keptAside[0]), "not a profile");
  const auto profile = FileHandler::LoadUserData();
  ASSERT_TRUE(profile) << "the new profile reads";
  EXPECT_EQ(profile->gems, beatclimb::MenuHandler::kStartGems) << "a first start's";
}

// The first game after a new profile opens on the tutorial, paused; its
// button closes it and the run goes on.
TEST_F(GameRun, TheFirstGameWaitsOnTheTutorialUntilItsButtonIsPressed) {
  References::firstTimePlay = true;
  play();
  ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
  runFor(1);
  EXPECT_TRUE(run()->isPaused);
  EXPECT_TRUE(run()->TutorialMenu->activeSelf());
  EXPECT_FALSE(References::src->isPlaying());
  click("GotIt");
  EXPECT_FALSE(run()->isPaused);
  EXPECT_FALSE(run()->TutorialMenu->activeSelf());
  EXPECT_TRUE(References::src->isPlaying());
  EXPECT_FALSE(References::firstTimePlay) << "once per application run";
}

// This build's version for the life of the object, whatever the test does.
class BuildVersion {
 public:
  explicit BuildVersion(float version) { References::VERSION = version; }
  ~BuildVersion() { References::VERSION = kCurrent; }
  BuildVersion(const BuildVersion&) = delete;
  BuildVersion& operator=(const BuildVersion&) = delete;

 private:
  static constexpr float kCurrent = 200;
};

TEST_F(GameRun, ACacheOfAnOlderVersionIsMadeAgain) {
  {
    BuildVersion older(199);
    play();
    ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
    session.reset();
  }
  ASSERT_EQ(FileHandler::GetLevelVersion(testSong()), 199.0f);

  play();
  ASSERT_TRUE(runUntil([&] { return inGameScene(); }));
  EXPECT_FALSE(session->observer().summary().cached);
  EXPECT_EQ(FileHandler::GetLevelVersion(testSong()), 200.0f);
}

}  // namespace
}  // namespace game_run_test
