#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ListenerList.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "storage/LevelScoreData.h"

namespace beatclimb {

class Fader;
class PlayerController;

// The game scene's run controller. During the run it shows the song title,
// the distance climbed, the gems and the progress, detects the end of the
// song, pauses and resumes (also when the window loses focus), shows the
// tutorial on the first game after a new profile, and leaves for a retry or
// the main menu behind the fader, removing the song's Level from the music
// player object on the way out. After a death it runs the revive menu (one
// revive per scene, for 30 notes or a rewarded video) and the end screen:
// the score, the best score of the song, the payout of the run's gems and
// note gems, and the count-up of the three score bars.
//
// The run and the revive/end flow live in two source files of this class.
// Its routines (countdown, countScore) are member coroutines started with
// startRoutine, so they end with the scene; a step that follows one is its
// completion call.
class LevelMenuHandler : public platform::Behaviour {
 public:
  static constexpr int kReviveNotes = 30;  // price of a revive in notes

  // The values the end screen's count-up chain reads, built once per end screen.
  struct EndOfRunSummary {
    int prog = 0;                        // progress score, 0..100
    int gems = 0;                        // gems collected in the run
    std::optional<LevelScoreData> data;  // the song's best-score record before this run's save
    int OVERALL_SCORE = 0;
  };

  // Revives the player of the live run controller; shared by every run
  // controller of the process.
  static inline platform::ListenerList playerReviveEvent;

  // Scene data.
  platform::ObjectRef TutorialMenu;
  platform::Handle<platform::Button> TutorialButton;
  platform::Handle<platform::Button> pauseButton;
  platform::ObjectRef pauseMenu;
  platform::ObjectRef levelMenu;
  std::shared_ptr<const platform::AnimatorController> musicFadeOut;
  platform::ObjectRef reviveMenu;
  platform::Handle<platform::Text> reviveCounter;
  platform::Handle<platform::Animator> reviver;
  platform::Handle<platform::Button> adReviveButton;
  platform::ObjectRef endGameMenu;
  platform::Handle<platform::Text> endGameScore;
  platform::Handle<platform::Text> endGameMessage;
  platform::Handle<platform::Animator> endGameAnimator;
  platform::Handle<platform::Button> EndGameAdButton;
  std::vector<platform::Handle<platform::Slider>> scoreSliders;  // distance, progress, gems
  platform::Handle<PlayerController> player;
  platform::ObjectRef destructer;
  platform::Handle<platform::Text> gemsText;
  platform::Handle<platform::Text> scoreText;  // the distance; read back as the distance score
  platform::Handle<platform::Text> songText;
  platform::Handle<platform::Slider> levelProgression;
  platform::ObjectRef inputBlocker;
  platform::Handle<Fader> fader;

  // Run state; gems and noteGems are counted up by the collected gems.
  int gems = 0;
  int noteGems = 0;
  int meters = 0;       // highest whole height reached
  int maxDistance = 0;  // the level's size
  platform::ObjectRef musicPlayer;
  float progress = 0;      // music clock / song length
  float progressPrev = 0;  // highest progress shown
  bool isPaused = false;
  std::vector<platform::Handle<platform::Text>> sliderScoreTexts;  // number label of each score bar
  bool successfulFinish = false;
  int maxCollectableGems = 0;
  bool tap = false;         // the player tapped while a count-up or countdown could be skipped
  bool isCounting = false;  // a skippable count-up or countdown is running
  bool gameRevived = false;
  platform::RoutineId revivecount = 0;  // the running revive countdown
  std::optional<EndOfRunSummary> summary;  // set by showEndGameMenu

  // The run (button bindings and the steps of leaving the scene).
  void PauseGame();
  void ResumeGame();
  void ShowPauseMenu(bool show);
  void ShowTutorialMenu();
  void HideTutorialMenu();
  void RetryGame();
  void BackToMenu();
  void loadScene(int index);
  void setFader();

  // Revive and end of run.
  void showReviveMenu();  // wired to the player's OnDeath list by the scene
  void CallRevive(bool isAd);
  void RevivePlayer();
  void AdSkipped();
  void AdFailed();
  void DoubleIncomeOnAdWatch();
  void showEndGameMenu();
  void saveScore(int score);

  // Frame-stepped routines; start them with startRoutine. Parameters are
  // taken by value because the routine outlives the call.
  platform::Routine countdown(float time, bool exitable, platform::Handle<platform::Text> text,
                              std::function<void()> call);
  platform::Routine countScore(float value, float maxValue, platform::Handle<platform::Slider> slider,
                               platform::Handle<platform::Text> sliderText, platform::Handle<platform::Text> targetText,
                               float scoreMultiplier, float seconds, int maxIterations, float executionWaitTime,
                               std::string afterNumText, std::function<void()> call);

 protected:
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

 private:
  // Steps of the death sequence and the end screen, each the completion of
  // the routine before it.
  void afterDeathPause();
  void onReviveMenuSettled();
  void startReviveCountdown();
  void onReviveCountdownEnded();
  void onReviveVideoEnded();
  void countUpDistance();
  void countUpProgress();
  void countUpGems();
  void onCountUpFinished();

  bool playerIsDead() const;
  // The song is in its last seconds, where the character no longer obeys.
  bool songIsEnding() const;
  // The object that carries the shared audio source and the Level: the music
  // player, found through the source, else by name.
  platform::GameObject* musicObject() const;
  void replayFinishedSong();

  platform::ListenerId reviveListener_ = 0;  // this controller's entry in playerReviveEvent
  platform::Handle<platform::Animator> fadeAnimator_;  // the music fade-out added for leaving
  bool leaving_ = false;             // a retry or back-to-menu fade is under way
  bool endScreenShown_ = false;
  bool reviveCountdownDue_ = false;  // the death sequence has reached its 5 s counter
  bool videoPending_ = false;        // a revive video is showing; nothing may end the run behind it
  bool gemsDoubled_ = false;
  bool doubleVideoPending_ = false;  // the double-gems video is showing
  int endDistance_ = 0;  // the distance the end screen counted
  // The song position last seen while the music played; tells a song that ran
  // out (the source rewinds itself to 0) from one that was never started.
  std::optional<float> lastPlayingTime_;
};

}  // namespace beatclimb
