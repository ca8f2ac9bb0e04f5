#include "app/PlaySession.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <random>
#include <thread>
#include <utility>

#include "app/Autopilot.h"
#include "menu/Settings.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/GameHost.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "run/PopupMessenger.h"
#include "scenes/game/GameScene.h"
#include "scenes/loading/LoadingScene.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

constexpr int kMenuScene = RunObserver::kMenuScene;
constexpr int kLoadingScene = RunObserver::kLoadingScene;
constexpr int kGameScene = RunObserver::kGameScene;

// A headless run whose music clock is this far past its song's end without
// an end screen is stuck (a character that cannot die or finish), song
// seconds. The end screen shows 4 s before the end of a finished song.
constexpr float kPastEndMargin = 60;
// The pace of a windowed run, seconds per frame at most (no vsync to wait on).
constexpr double kRealFrameSeconds = 1.0 / 60.0;
// A headless run draws only this long before each screenshot it owes, song
// seconds: enough for the trails and particles in the picture to have grown.
constexpr float kDrawBeforeShot = 1;

platform::GameHostDef hostDef(const PlayOptions& options, const PlaySessionDef& session) {
  platform::GameHostDef def;
  def.headless = options.headless;
  def.window.fullscreen = options.fullScreen;
  def.frameSeconds = session.headlessFrameSeconds;
  def.window.width = session.windowWidth;
  def.window.height = session.windowHeight;
  return def;
}

float songLength() {
  const platform::AudioSource* source = References::src;
  return source && source->clip() ? source->clip()->length() : 0.0f;
}

// Seconds for a message: at most `decimals` places, without trailing zeros
// ("100", "11.2", "12.25").
std::string secondsText(double seconds, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

// The process-wide references that point into a session's world, as they
// were before it.
struct PlaySession::SavedReferences {
  platform::AudioSource* src = References::src;
  platform::Handle<AudioPeer> peer = References::peer;
  platform::Handle<PopupMessenger> messenger = References::messenger;
  bool resolved = References::sceneObjectsResolved;
  float screenWidthWorld = References::screenWidthWorld;
};

PlaySession::PlaySession(const PlayOptions& options, PlaySessionDef def)
    : options_(options), stuckAfterSeconds_(def.stuckAfterSeconds), saved_(std::make_unique<SavedReferences>()) {
  // This session's world has its own music player object to resolve.
  References::src = nullptr;
  References::peer.reset();
  References::messenger.reset();
  References::sceneObjectsResolved = false;

  host_ = std::make_unique<platform::GameHost>(hostDef(options_, def));
  host_->engine().addSubsystem<platform::OfflineAdService>(host_->engine(), std::move(def.ads));
  observer_ = std::make_unique<RunObserver>(*host_);

  menuSettings_.songs.alwaysListed = options_.songs;
  // Without a search only the songs given are offered (an empty list of folders searches none).
  if (!options_.searchMusic) {
    menuSettings_.songs.musicFolders = std::vector<std::string>{};
  } else if (!options_.musicFolders.empty()) {
    menuSettings_.songs.musicFolders = options_.musicFolders;
  }
  // One walk of the folders for the whole session, however often the menu
  // is visited.
  menuSettings_.library = std::make_shared<SongLibrary>(menuSettings_.songs);
  *menuSettings_.notices = options_.notices;
  menuSettings_.songPicks = std::make_shared<std::mt19937>(songPickSeed(options_));
  *menuSettings_.showAtStart = options_.showAtStart;
  // `play` is the game straight on its song, in a window too: nobody has to
  // press "Play" first (and nobody would, headless). The menu command clears
  // autoStart: there the player chooses.
  *menuSettings_.autoPlayPending = options_.autoStart;
  menuSettings_.skipTutorial = options_.headless && !options_.autopilot;
  if (options_.autopilot && options_.replayInput.empty()) autopilot_ = makeAutopilot();
  shotTaken_.assign(options_.screenshots.size(), false);

  platform::SceneManager& scenes = host_->engine().scenes();
  scenes.registerScene(kMenuScene, [this](platform::Scene& s) { mainmenu::buildMainMenuScene(s, menuSettings_); });
  scenes.registerScene(kLoadingScene, [this](platform::Scene& s) {
    observer_->loadingSceneBuilds();
    loading::buildLoadingScene(s);
  });
  // Built anew for every run: a setting changed in the menu shows in the next one.
  scenes.registerScene(kGameScene, [](platform::Scene& s) {
    game::buildGameScene(s, {.calmVisuals = Settings::current().calmVisuals});
  });
}

std::uint32_t PlaySession::songPickSeed(const PlayOptions& options) {
  if (options.menuSeed) return *options.menuSeed;
  if (options.headless) return kHeadlessSongPickSeed;
  // A player opens the menu on any song of the library, a different one
  // each time the game starts.
  return std::random_device{}();
}

PlaySession::~PlaySession() {
  observer_.reset();
  // Nothing the world's teardown runs may reach its music player through
  // the references any more.
  References::src = nullptr;
  References::peer.reset();
  References::messenger.reset();
  host_.reset();
  MusicHandler::clip.reset();
  References::src = saved_->src;
  References::peer = saved_->peer;
  References::messenger = saved_->messenger;
  References::sceneObjectsResolved = saved_->resolved;
  References::screenWidthWorld = saved_->screenWidthWorld;
}

bool PlaySession::start(std::string* error) {
  platform::InputSystem& input = host_->input();
  if (!options_.replayInput.empty()) {
    auto replay = platform::InputReplay::load(options_.replayInput, error);
    if (!replay) return false;
    input.setReplay(std::move(replay));
  }
  if (!options_.recordInput.empty()) {
    auto recorder = platform::InputRecorder::open(options_.recordInput, error);
    if (!recorder) return false;
    input.setRecorder(std::move(recorder));
  }
  host_->engine().scenes().loadSceneNow(kMenuScene);
  return true;
}

void PlaySession::step() {
  if (options_.headless) host_->renderer().setDrawing(options_.drawEveryFrame || pictureDue());
  if (autopilot_) {
    if (const platform::Camera* camera = platform::Camera::main()) {
      autopilot_->beforeFrame(host_->engine(), *camera, host_->input());
    }
  }
  observer_->beforeFrame();
  host_->step();
  ++frames_;
  observer_->afterFrame();
  watchLoadingMessage();
  takeScreenshots();
  if (observer_->inGame()) gameSeen_ = true;
  watchProgress();
}

void PlaySession::watchProgress() {
  if (!options_.headless || !stuck_.empty()) return;
  if (!observer_->inGame() || observer_->runEnded()) {
    stillSince_.reset();
    return;
  }
  // Measured on the music clock, which stands still while the run is paused
  // or waits on a menu: engine time would count a pause as the run going on.
  const float clock = References::currentSongTime;
  const float length = songLength();
  if (length > 0 && clock > length + kPastEndMargin) {
    stuck_ = "went on " + secondsText(kPastEndMargin, 0) + " s past the song's end without an end screen";
    return;
  }
  // A clock that stands still is only stuck when no input is left that could
  // move it on (a recording still playing back may yet close a menu).
  const platform::InputReplay* replay = host_->input().replay();
  const double now = host_->engine().time().time();
  if (clock != stillClock_ || (replay && !replay->finished()) || !stillSince_) {
    stillClock_ = clock;
    stillSince_ = now;
    return;
  }
  if (now - *stillSince_ >= stuckAfterSeconds_) {
    stuck_ = "stopped moving: " + whyStill() + " (the music clock stood at " + secondsText(clock, 1) + " s for " +
             secondsText(now - *stillSince_, 0) + " s)";
  }
}

std::string PlaySession::whyStill() const {
  if (const LevelMenuHandler* run = observer_->runController()) {
    if (const platform::GameObject* tutorial = run->TutorialMenu.get(); tutorial && tutorial->activeSelf()) {
      return "paused on the tutorial";
    }
    if (const platform::GameObject* revive = run->reviveMenu.get(); revive && revive->activeSelf()) {
      return "waiting on the revive menu";
    }
    if (run->isPaused) return "paused";
  }
  if (const PlayerController* player = observer_->character(); player && player->isDead) {
    return "the character is dead, and neither a revive nor the end screen came";
  }
  const platform::AudioSource* source = References::src;
  if (!source || !source->isPlaying()) return "the music stopped before the end screen";
  return "the music plays but its clock stands still";
}

std::vector<std::string> PlaySession::screenshotsNotTaken() const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    if (shotTaken_[i]) continue;
    const std::string ended = gameSeen_ ? "the run ended at " + secondsText(References::currentSongTime, 1) + " s"
                                        : "the run ended before the song began";
    lines.push_back("screenshot at " + secondsText(options_.screenshots[i].seconds, 3) + " s not taken: " + ended);
  }
  return lines;
}

void PlaySession::watchLoadingMessage() {
  if (host_->engine().scenes().activeSceneIndex() != kLoadingScene) return;
  const PopupMessenger* messenger = References::messenger.get();
  const platform::Text* text = messenger ? messenger->text.get() : nullptr;
  if (text && !text->text().empty()) loadingMessage_ = text->text();
}

bool PlaySession::pictureDue() const {
  if (host_->engine().scenes().activeSceneIndex() != kGameScene) return false;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    if (!shotTaken_[i] && References::currentSongTime >= options_.screenshots[i].seconds - kDrawBeforeShot) return true;
  }
  return false;
}

void PlaySession::takeScreenshots() {
  if (host_->engine().scenes().activeSceneIndex() != kGameScene || !observer_->inGame()) return;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const ScreenshotRequest& shot = options_.screenshots[i];
    if (shotTaken_[i] || References::currentSongTime < shot.seconds) continue;
    shotTaken_[i] = true;
    const platform::SaveResult saved = host_->renderer().window().screenshot(shot.path);
    if (!saved.ok) screenshotErrors_.push_back(saved.error);
  }
}

bool PlaySession::finished() const {
  if (host_->engine().quitRequested()) return true;
  if (options_.frames > 0 && frames_ >= options_.frames) return true;
  if (!options_.headless) return false;
  return observer_->runEnded() || observer_->backAtMenu() || !stuck_.empty();
}

void PlaySession::runToEnd() {
  while (!finished()) step();
  observer_->stop();
}

int PlaySession::run(std::ostream& out, std::ostream& err) {
  if (!host_->hasDisplay()) {
    err << "beatclimb: " << platform::DisplayCheck::kNoDisplay << "\n";
    return 1;
  }
  std::string error;
  if (!start(&error)) {
    err << "beatclimb: " << error << "\n";
    return 1;
  }
  // A windowed session prints each run's figures as it ends, and the
  // unfinished run's when the window closes; a headless one ends with its run.
  bool printed = false;
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!finished()) {
    step();
    if (!options_.headless) {
      // A window keeps the pace of a real frame at most, as the host's own
      // loop does; a frame that ran late is not made up with a burst.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRealFrameSeconds));
      const auto now = Clock::now();
      if (next > now) {
        std::this_thread::sleep_for(next - now);
        observer_->paced(Clock::now() - now);
      } else {
        next = now;
      }
    }
    if (!observer_->runEnded()) printed = false;
    else if (options_.summary && !printed) {
      out << observer_->summary().toJson() << "\n" << std::flush;
      printed = true;
    }
  }
  observer_->stop();
  if (options_.summary && !printed && observer_->runStarted()) {
    out << observer_->summary().toJson() << "\n" << std::flush;
  }

  int status = 0;
  for (const std::string& e : screenshotErrors_) {
    err << "beatclimb: " << e << "\n";
    status = 1;
  }
  // A picture asked for and never taken is a failure too, not a quiet skip.
  for (const std::string& line : screenshotsNotTaken()) {
    err << "beatclimb: " << line << "\n";
    status = 1;
  }
  if (options_.headless && observer_->backAtMenu() && !observer_->inGame()) {
    err << "beatclimb: the song could not be played"
        << (loadingMessage_.empty() ? std::string() : ": " + loadingMessage_) << "\n";
    status = 1;
  }
  if (!stuck_.empty()) {
    err << "beatclimb: the run " << stuck_ << "\n";
    status = 1;
  }
  return status;
}

}  // namespace beatclimb
