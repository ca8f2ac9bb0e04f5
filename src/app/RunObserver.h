#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "platform/core/ListenerList.h"
#include "platform/runtime/Handle.h"

namespace platform {
class GameHost;
}

namespace beatclimb {

class LevelBuilder;
class LevelMenuHandler;
class LoadingScreen;
class PlayerController;

// Watches a game session from outside, frame by frame, and measures its
// runs: the loading screen's decision and time, the game scene's frame
// times, the music clock against the audio position, deaths, revives, the
// end screen and what it paid. It changes nothing in the game.
//
// A run starts on the loading screen and ends when the end screen has
// counted up (or the session stops first). A retry starts the next run.
class RunObserver {
 public:
  static constexpr int kMenuScene = 0;
  static constexpr int kLoadingScene = 1;
  static constexpr int kGameScene = 2;

  explicit RunObserver(platform::GameHost& host);
  ~RunObserver();
  RunObserver(const RunObserver&) = delete;
  RunObserver& operator=(const RunObserver&) = delete;

  // Around every frame of the host.
  void beforeFrame();
  void afterFrame();
  // The loading scene's build begins (within the frame that switches to it).
  void loadingSceneBuilds();
  // The caller slept this long between frames to keep a window's pace: that
  // wait is not part of any figure of the run.
  void paced(std::chrono::steady_clock::duration slept);

  bool runStarted() const { return runStarted_; }     // a loading screen has been reached
  bool inGame() const { return gameFrames_ > 0; }       // this run has reached the game scene
  // The end screen of this run has shown and counted up; true once per run
  // until the next run starts.
  bool runEnded() const { return ended_; }
  // The session went back to the menu after a run had started.
  bool backAtMenu() const { return backAtMenu_; }
  // Takes the run's final figures (what it paid, the stored best) when the
  // session stops before its end screen has counted up.
  void stop();

  // The figures of the current (or last) run, as measured so far.
  RunSummary summary() const;

  LevelMenuHandler* runController() const;
  PlayerController* character() const;

 private:
  void startRun();
  void watchLoading();
  void watchGame();
  void takeFinalFigures();

  using Clock = std::chrono::steady_clock;

  platform::GameHost* host_;
  int scene_ = -1;  // the scene index of the last frame
  long long frames_ = 0;
  bool runStarted_ = false;
  bool ended_ = false;
  bool backAtMenu_ = false;

  // Loading.
  Clock::time_point frameStart_;
  std::optional<Clock::time_point> buildStart_;  // this frame's loading scene build began
  std::optional<Clock::time_point> loadStart_;
  Clock::duration pacedDuringLoad_{};   // pacing sleeps between loadStart_ and the level being ready
  std::optional<double> loadReadyMs_;   // loading screen start to the level being ready
  std::string songPath_;                // the song the loading screen loads
  double sceneSwitchMs_ = 0;            // the frame that built the game scene
  std::optional<double> loadMs_;
  bool cached_ = false;
  platform::Handle<LoadingScreen> loading_;

  // The game.
  long long gameFrames_ = 0;
  std::vector<float> workMs_;
  std::vector<float> drawMs_;
  double driftMs_ = 0;
  platform::Handle<LevelMenuHandler> handler_;
  platform::Handle<LevelBuilder> builder_;
  platform::Handle<PlayerController> player_;
  platform::ListenerId deathListener_ = 0;
  int deaths_ = 0;
  int revives_ = 0;
  bool wasDead_ = false;
  std::optional<double> endScreenAt_;
  struct EndFigures {
    int distance = 0;
    float progress = 0;
    int gems = 0;
    int noteGems = 0;
  };
  std::optional<EndFigures> endFigures_;

  // The profile's balances when the run started, and at its end.
  int gemsBefore_ = 0;
  int notesBefore_ = 0;
  bool figuresTaken_ = false;
  std::optional<int> gemsPaid_;
  std::optional<int> notesPaid_;
  std::optional<int> bestScore_;
};

}  // namespace beatclimb
