#include "app/RunObserver.h"

#include "pipeline/LoadingScreen.h"
#include "pipeline/References.h"
#include "platform/host/FrameStats.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameUiData.h"
#include "scenes/loading/LoadingScene.h"
#include "storage/FileHandler.h"
#include "storage/SongKey.h"
#include "world/LevelBuilder.h"

namespace beatclimb {
namespace {

constexpr double kNanosPerMs = 1e6;
// An end screen whose count-up never reports its end (a scene without the
// blocker, say) still ends the run after this long, seconds of engine time.
constexpr double kCountUpTimeout = 15;

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

RunObserver::RunObserver(platform::GameHost& host) : host_(&host) {}

RunObserver::~RunObserver() {
  if (PlayerController* p = player_.get()) p->OnDeath.remove(deathListener_);
}

void RunObserver::beforeFrame() { frameStart_ = Clock::now(); }

void RunObserver::afterFrame() {
  ++frames_;
  const int previous = scene_;
  scene_ = host_->engine().scenes().activeSceneIndex();
  const platform::FrameTiming& timing = host_->engine().lastFrameTiming();
  const std::int64_t frameNanos = timing.workNanos + timing.renderNanos;

  if (scene_ == kLoadingScene && previous != kLoadingScene) {
    // The frame that ended on the loading screen built it, after the last
    // work of the menu: the loading screen's start is the start of its build.
    startRun();
    loadStart_ = buildStart_.value_or(frameStart_);
  }
  buildStart_.reset();
  if (scene_ == kMenuScene && previous != kMenuScene && runStarted_) {
    backAtMenu_ = true;
    takeFinalFigures();
  }
  if (scene_ == kLoadingScene && previous == kLoadingScene) watchLoading();
  if (scene_ == kGameScene) {
    if (previous != kGameScene) {
      // This frame ran the scene-1 frame whose fader completion loaded the
      // game scene, then built and woke it; the next one is its first frame.
      sceneSwitchMs_ = static_cast<double>(frameNanos) / kNanosPerMs;
    } else {
      watchGame();
      if (gameFrames_ == 1) {
        const double firstFrameMs = static_cast<double>(frameNanos) / kNanosPerMs;
        loadMs_ = loadReadyMs_.value_or(0) + sceneSwitchMs_ + firstFrameMs;
      } else {
        workMs_.push_back(static_cast<float>(static_cast<double>(timing.workNanos) / kNanosPerMs));
        drawMs_.push_back(static_cast<float>(static_cast<double>(timing.renderNanos) / kNanosPerMs));
      }
    }
  }
}

void RunObserver::loadingSceneBuilds() { buildStart_ = Clock::now(); }

void RunObserver::paced(Clock::duration slept) {
  if (loadStart_ && !loadReadyMs_) pacedDuringLoad_ += slept;
}

void RunObserver::startRun() {
  runStarted_ = true;
  ended_ = false;
  backAtMenu_ = false;
  loadStart_.reset();
  pacedDuringLoad_ = {};
  loadReadyMs_.reset();
  songPath_.clear();
  loadMs_.reset();
  sceneSwitchMs_ = 0;
  cached_ = false;
  loading_.reset();
  gameFrames_ = 0;
  workMs_.clear();
  drawMs_.clear();
  driftMs_ = 0;
  if (PlayerController* p = player_.get()) p->OnDeath.remove(deathListener_);
  handler_.reset();
  builder_.reset();
  player_.reset();
  deathListener_ = 0;
  deaths_ = 0;
  revives_ = 0;
  wasDead_ = false;
  endScreenAt_.reset();
  endFigures_.reset();
  figuresTaken_ = false;
  gemsPaid_.reset();
  notesPaid_.reset();
  bestScore_.reset();
  const auto profile = FileHandler::LoadUserData();
  gemsBefore_ = profile ? profile->gems : 0;
  notesBefore_ = profile ? profile->noteGems : 0;
}

void RunObserver::watchLoading() {
  if (!loading_) {
    if (platform::GameObject* o = platform::GameObject::find(loading::kLoadingScreenName)) {
      loading_ = o->getComponent<LoadingScreen>();
    }
  }
  const LoadingScreen* screen = loading_.get();
  if (!screen) return;
  if (songPath_.empty()) songPath_ = screen->songPath();
  // Decided from the cache: a level record of this build's version was read.
  cached_ = screen->data != nullptr && screen->version == References::VERSION;
  // The title shows once the level is on the music player, as the fade
  // begins. (The loading screen's own start runs in the frame after its
  // build: a cached level is ready at the end of that one.) This is the end
  // of the frame it became ready in, before any wait for the window's pace,
  // and the waits between the frames before it are taken out: the level was
  // not being made in them.
  const platform::Text* title = screen->text.get();
  if (!loadReadyMs_ && loadStart_ && title && title->gameObject().activeSelf()) {
    loadReadyMs_ = msBetween(*loadStart_, Clock::now()) -
                   std::chrono::duration<double, std::milli>(pacedDuringLoad_).count();
  }
}

void RunObserver::watchGame() {
  ++gameFrames_;
  const double now = host_->engine().time().time();
  if (!handler_) {
    if (platform::GameObject* canvas = platform::GameObject::find(game::ui::kLevelCanvasName)) {
      handler_ = canvas->getComponent<LevelMenuHandler>();
    }
  }
  LevelMenuHandler* run = handler_.get();
  if (!run) return;
  if (!player_ && run->player) {
    player_ = run->player;
    // A death after the end screen has shown is no death of the run: the run
    // is over, the character is out of anyone's control and the hazard below
    // is still rising.
    deathListener_ = player_->OnDeath.add([this] {
      const LevelMenuHandler* h = handler_.get();
      if (!h || !h->summary) ++deaths_;
    });
  }
  PlayerController* p = player_.get();
  if (p) {
    if (wasDead_ && !p->isDead) ++revives_;
    wasDead_ = p->isDead;
  }

  // The builder compares its clock with the playback position at every
  // fixed step, where the two belong together (after a whole frame's steps
  // the position has moved on by the frame, the clock by whole steps).
  if (!builder_) {
    if (platform::GameObject* o = platform::GameObject::find(game::kLevelBuilderName)) {
      builder_ = o->getComponent<LevelBuilder>();
    }
  }
  if (const LevelBuilder* b = builder_.get()) driftMs_ = b->clockDriftMs();

  if (run->summary && !endScreenAt_) {
    // The figures the end screen counted: the character may still climb
    // behind it, and what it collects there is not paid.
    endScreenAt_ = now;
    endFigures_ = EndFigures{run->meters, run->progressPrev, run->gems, run->noteGems};
  }
  if (endScreenAt_ && !ended_) {
    const platform::GameObject* blocker = run->inputBlocker.get();
    const bool countedUp = blocker && !blocker->activeSelf();
    if (countedUp || now - *endScreenAt_ > kCountUpTimeout) {
      ended_ = true;
      takeFinalFigures();
    }
  }
}

void RunObserver::stop() {
  if (runStarted_) takeFinalFigures();
}

void RunObserver::takeFinalFigures() {
  if (figuresTaken_) return;
  figuresTaken_ = true;
  if (const auto profile = FileHandler::LoadUserData()) {
    gemsPaid_ = profile->gems - gemsBefore_;
    notesPaid_ = profile->noteGems - notesBefore_;
  }
  if (const auto best = FileHandler::LoadLevelScore()) bestScore_ = best->distance;
}

LevelMenuHandler* RunObserver::runController() const { return handler_.get(); }

PlayerController* RunObserver::character() const { return player_.get(); }

RunSummary RunObserver::summary() const {
  RunSummary s;
  // The key analyze and inspect print for the file: the loading screen's
  // song, also when it failed to load (the current song is then still the
  // one before). The current song's name is already a base name: taking an
  // extension off it again would cut "Mr. Blue" to "Mr".
  if (!songPath_.empty()) s.song = SongKey::fromPath(songPath_);
  else if (!References::currentSong.empty()) s.song = SongKey::fromName(References::currentSong);
  s.cached = cached_;
  s.deaths = deaths_;
  s.revives = revives_;
  if (const LevelMenuHandler* run = handler_.get()) {
    s.completed = run->summary.has_value() && run->successfulFinish;
    const EndFigures figures = endFigures_.value_or(EndFigures{run->meters, run->progressPrev, run->gems, run->noteGems});
    s.distance = figures.distance;
    s.progress = figures.progress;
    s.gems = figures.gems;
    s.noteGems = figures.noteGems;
    if (run->summary) s.score = run->summary->OVERALL_SCORE;
  }
  s.bestScore = bestScore_;
  s.gemsPaid = gemsPaid_.value_or(0);
  s.notesPaid = notesPaid_.value_or(0);
  s.frames = frames_;
  s.seconds = References::currentSongTime;
  s.frameMsP50 = platform::FrameStats::percentile(workMs_, 50);
  s.frameMsP99 = platform::FrameStats::percentile(workMs_, 99);
  s.drawMsP99 = platform::FrameStats::percentile(drawMs_, 99);
  s.clockDriftMs = driftMs_;
  s.loadMs = loadMs_;
  return s;
}

}  // namespace beatclimb
