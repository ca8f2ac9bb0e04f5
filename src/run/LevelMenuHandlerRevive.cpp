// The revive menu and the end screen of the run controller.
//
// The death sequence is a chain of countdowns, each step the completion of
// the one before: 0.5 s, the revive menu, 0.5 s, the 5 s counter, 0.1 s, the
// end screen. A revive video stops the counter; while it shows, no step of
// the chain may end the run behind it, and a video that is skipped, fails or
// cannot be shown hands the choice back to the counter (started again at 5 s
// when it had already been stopped).
#include <algorithm>
#include <cstdint>
#include <string>

#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "run/AdManager.h"
#include "run/LevelMenuHandler.h"
#include "run/PopupMessenger.h"
#include "run/ScoreText.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

constexpr float kDeathPause = 0.5f;       // seconds from the death to the revive menu
constexpr float kMenuSettle = 0.5f;       // seconds from the menu to its counter
constexpr float kReviveSeconds = 5.0f;    // the revive counter
constexpr float kBeforeEndScreen = 0.1f;  // seconds from the expired counter to the end screen
constexpr float kStepsPerSecond = 50;     // countdown steps
constexpr float kLastStepWait = 0.01f;    // seconds: the countdown's final step
constexpr float kEndScreenBeforeEnd = 4.0f;
constexpr float kBehindMenuVolume = 0.6f;
constexpr float kDestructerDrop = 30.0f;  // world units the destructer starts below the mirrored height

// The end screen's count-up: three bars added into the total.
constexpr float kBarSeconds = 2.0f;
constexpr int kBarSteps = 100;
constexpr float kFirstBarWait = 1.0f;  // seconds: the screen pops in first
constexpr float kNextBarWait = 0.1f;
constexpr float kDistanceBarRange = 1.5f;  // the distance bar is full at 1.5 x the level's size
constexpr float kGemsBarShare = 3.0f;      // the gems bar is full at a third of the level's gems

constexpr platform::Color kFailedVideoColor{0.5f, 0.5f, 0.5f, 1};
constexpr platform::Color kDoubledColor{0, 1, 0, 1};

void setActive(const platform::ObjectRef& object, bool active) {
  if (platform::GameObject* o = object.get()) o->setActive(active);
}

void fire(const platform::Handle<platform::Animator>& animator, const char* trigger) {
  if (platform::Animator* a = animator.get()) a->setTrigger(trigger);
}

void popup(const std::string& message, platform::Color color) {
  if (PopupMessenger* messenger = References::messenger.get()) messenger->ShowMessage(message, color);
}

float songLength() {
  const platform::AudioSource* source = References::src;
  return source && source->clip() ? source->clip()->length() : 0.0f;
}

// "Freshly seeded" on the device meant a different draw per end screen. Here
// the seed is the song and the run's results, so a replayed run offers the
// same, and different runs spread over the three outcomes (splitmix64 of an
// FNV-1a hash).
int drawOneToThree(const std::string& song, int score, int gems, int noteGems) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : song) h = (h ^ c) * 1099511628211ull;
  for (const int v : {score, gems, noteGems}) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  h += 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<int>(h % 3) + 1;
}

}  // namespace

platform::Routine LevelMenuHandler::countdown(float time, bool exitable, platform::Handle<platform::Text> text,
                                              std::function<void()> call) {
  const int n = ScoreText::truncate(time * kStepsPerSecond);
  const float step = n > 0 ? time / static_cast<float>(n) : 0.0f;
  if (exitable) isCounting = true;
  for (int i = n; i >= 0; --i) {
    platform::Log::write("countdown: " + std::to_string(i));
    if (platform::Text* digits = text.get()) {
      const float shown = n > 0 ? time * static_cast<float>(i) / static_cast<float>(n) : 0.0f;
      digits->setText(std::to_string(ScoreText::roundHalfEven(shown)));
    }
    if (tap) break;
    co_await platform::waitSeconds(i == 0 ? kLastStepWait : step);
  }
  if (exitable) isCounting = false;
  tap = false;
  if (call) {
    platform::Log::write("countdown trigger");
    call();
  }
}

platform::Routine LevelMenuHandler::countScore(float value, float maxValue, platform::Handle<platform::Slider> slider,
                                               platform::Handle<platform::Text> sliderText,
                                               platform::Handle<platform::Text> targetText, float scoreMultiplier,
                                               float seconds, int maxIterations, float executionWaitTime,
                                               std::string afterNumText, std::function<void()> call) {
  if (executionWaitTime > 0) co_await platform::waitSeconds(executionWaitTime);
  isCounting = true;

  int base = 0;
  if (const platform::Text* target = targetText.get()) base = ScoreText::parse(target->text()).value_or(0);
  const std::string suffix = afterNumText.empty() ? std::string() : " " + afterNumText;
  const auto show = [&](float counted, float barValue) {
    if (platform::Text* label = sliderText.get()) label->setText(std::to_string(ScoreText::truncate(counted)) + suffix);
    if (platform::Text* target = targetText.get()) {
      const float total = static_cast<float>(base) + counted * scoreMultiplier;
      target->setText(std::to_string(ScoreText::truncate(total)));
    }
    if (platform::Slider* bar = slider.get()) bar->setValue(barValue);
  };

  if (maxValue <= 0) {
    // A bar without a maximum (a level without gems, a run without a level)
    // has nothing to fill: it shows 0, and the total still gets the value.
    show(value, 0.0f);
  } else {
    const float ratio = value / maxValue;
    const int n = std::max(0, ScoreText::truncate(ratio * static_cast<float>(maxIterations)));
    const float stepWait = n > 0 ? ratio * seconds / static_cast<float>(n) : 0.0f;
    // A value too small for one step (a few gems of a big level) still adds
    // into the total, or the total shown would fall short of the score saved
    // as the best. Only a value of 0 leaves the screen as it was.
    if (n == 0 && value != 0) show(value, value / maxValue);
    for (int k = 1; k <= n; ++k) {
      if (tap) {
        show(value, value / maxValue);
        break;
      }
      co_await platform::waitSeconds(stepWait);
      // Each step's count is computed, not summed, and the last one is the
      // value itself: a running float sum can end a hair short and show one less.
      const float counted = k == n ? value : value * static_cast<float>(k) / static_cast<float>(n);
      show(counted, counted / maxValue);
    }
  }

  tap = false;
  isCounting = false;
  if (call) call();
}

void LevelMenuHandler::showReviveMenu() {
  // The end screen is final: a death behind it (the character is left to the
  // physics once the song is over) changes nothing, and the music it paused
  // goes on.
  if (endScreenShown_) {
    if (References::src && !isPaused) References::src->play();
    return;
  }
  reviveCountdownDue_ = false;
  startRoutine(countdown(kDeathPause, false, {}, [this] { afterDeathPause(); }));
}

void LevelMenuHandler::afterDeathPause() {
  if (endScreenShown_) return;
  // While the pause panel is up the music waits for ResumeGame.
  if (gameRevived) {
    showEndGameMenu();
    if (References::src && !isPaused) References::src->play();
    return;
  }
  setActive(destructer, false);
  if (References::src) References::src->setVolume(References::inMenuVolume * kBehindMenuVolume);
  if (PlayerController* character = player.get()) character->canBeControlled = false;
  setActive(reviveMenu, true);
  fire(reviver, "Show");
  setActive(levelMenu, false);
  if (References::src && !isPaused) References::src->play();
  startRoutine(countdown(kMenuSettle, false, {}, [this] { onReviveMenuSettled(); }));
}

void LevelMenuHandler::onReviveMenuSettled() {
  reviveCountdownDue_ = true;
  if (!videoPending_) startReviveCountdown();
}

void LevelMenuHandler::startReviveCountdown() {
  if (revivecount && scheduler().isRunning(revivecount)) return;
  revivecount = startRoutine(countdown(kReviveSeconds, false, reviveCounter, [this] { onReviveCountdownEnded(); }));
}

void LevelMenuHandler::onReviveCountdownEnded() {
  revivecount = 0;
  setActive(reviveMenu, false);
  if (!playerIsDead() || videoPending_) return;
  startRoutine(countdown(kBeforeEndScreen, false, {}, [this] {
    if (playerIsDead() && !videoPending_) showEndGameMenu();
  }));
}

void LevelMenuHandler::CallRevive(bool isAd) {
  // Only a dead character on a run that has its revive left can be revived,
  // and only one way at a time: a second press must not pay twice.
  if (!playerIsDead() || gameRevived || endScreenShown_ || videoPending_) return;
  if (!isAd) {
    if (Transactor::SubstractFromNotes(kReviveNotes)) playerReviveEvent.invoke();
    return;
  }
  platform::Handle<LevelMenuHandler> self(this);
  videoPending_ = true;
  const bool asked = AdManager::ShowRewardedVideo(
      [self] {
        if (LevelMenuHandler* h = self.get()) h->RevivePlayer();
      },
      [self] {
        if (LevelMenuHandler* h = self.get()) {
          h->AdSkipped();
          h->onReviveVideoEnded();
        }
      },
      [self] {
        if (LevelMenuHandler* h = self.get()) {
          h->AdFailed();
          h->onReviveVideoEnded();
        }
      });
  if (!asked) {
    // No video to show: no callback will come, and the counter never stopped.
    videoPending_ = false;
    AdFailed();
    return;
  }
  stopRoutine(revivecount);
  revivecount = 0;
}

void LevelMenuHandler::onReviveVideoEnded() {
  videoPending_ = false;
  if (!reviveCountdownDue_ || !playerIsDead() || gameRevived || endScreenShown_) return;
  startReviveCountdown();
}

void LevelMenuHandler::RevivePlayer() {
  PlayerController* character = player.get();
  if (endScreenShown_ || !character || !character->isDead) {
    platform::Log::write("run: revive ignored: the run is not waiting for one");
    return;
  }
  videoPending_ = false;
  setActive(levelMenu, true);
  setActive(reviveMenu, false);
  if (platform::AudioSource* source = References::src) {
    source->setVolume(References::inGameVolume);
    // A death in the first second would seek before the song's start.
    source->setTime(std::max(0.0f, character->timeOfDeath));
    References::currentSongTime = source->time();
    // The song may have run out behind the revive menu (a death in the last
    // seconds), which stops and rewinds the source: the revived run needs it
    // playing again, and the replay rule must not take it for a finished song.
    if (!isPaused && !source->isPlaying()) source->play();
    lastPlayingTime_ = source->time();
  }
  gameRevived = true;
  character->Revive();
  // A revive while paused leaves the hazard and the body to ResumeGame.
  if (isPaused) {
    if (platform::Rigidbody2D* body = character->body.get()) body->setSimulated(false);
  } else {
    setActive(destructer, true);
  }
  if (platform::GameObject* hazard = destructer.get()) {
    hazard->transform().setPosition({0, -character->transform().position().y - kDestructerDrop, 0});
  }
}

void LevelMenuHandler::AdSkipped() { platform::Log::write("Skipped"); }

void LevelMenuHandler::AdFailed() { popup("Ad failed.", kFailedVideoColor); }

// Presses while the video shows are ignored: a second request could only be
// refused, and would tell the player the video they are watching failed.
void LevelMenuHandler::DoubleIncomeOnAdWatch() {
  if (gemsDoubled_ || !endScreenShown_ || doubleVideoPending_) return;
  platform::Handle<LevelMenuHandler> self(this);
  doubleVideoPending_ = true;
  const bool asked = AdManager::ShowRewardedVideo(
      [self] {
        LevelMenuHandler* h = self.get();
        if (!h) return;
        h->doubleVideoPending_ = false;
        if (h->gemsDoubled_) return;
        h->gemsDoubled_ = true;
        Transactor::AddToGems(h->summary ? h->summary->gems : h->gems);
        popup("Gems doubled!", kDoubledColor);
        if (platform::Button* button = h->EndGameAdButton.get()) button->gameObject().setActive(false);
      },
      [self] {
        if (LevelMenuHandler* h = self.get()) {
          h->doubleVideoPending_ = false;
          h->AdSkipped();
        }
      },
      [self] {
        if (LevelMenuHandler* h = self.get()) {
          h->doubleVideoPending_ = false;
          h->AdFailed();
        }
      });
  if (!asked) {
    doubleVideoPending_ = false;
    AdFailed();
  }
}

void LevelMenuHandler::showEndGameMenu() {
  if (endScreenShown_) return;
  endScreenShown_ = true;

  EndOfRunSummary result;
  const platform::Text* distanceText = scoreText.get();
  const int distance = distanceText ? ScoreText::parse(distanceText->text()).value_or(0) : meters;
  result.prog = successfulFinish ? 100 : ScoreText::roundHalfEven(progressPrev * 100.0f);
  result.gems = gems;
  result.OVERALL_SCORE = distance + 2 * result.gems + 5 * result.prog;
  endDistance_ = distance;

  if (drawOneToThree(References::currentSong, result.OVERALL_SCORE, gems, noteGems) == 1) {
    if (platform::Button* button = EndGameAdButton.get()) button->gameObject().setActive(true);
  }

  // The record as it was before this run: the new-best test compares with it.
  if (const auto stored = FileHandler::LoadLevelScore()) result.data = *stored;
  FileHandler::saveLevelScore(result.OVERALL_SCORE);
  FileHandler::saveUserData(gems, noteGems);
  summary = result;

  if (platform::AudioSource* source = References::src) {
    if (source->time() < songLength() - kEndScreenBeforeEnd) {
      if (PlayerController* character = player.get()) character->canBeControlled = false;
      source->setVolume(References::inMenuVolume * kBehindMenuVolume);
    }
  }

  // The end screen is final, so the chase is over (a second death after a
  // revive comes here with the destructer still rising).
  setActive(destructer, false);
  setActive(levelMenu, false);
  setActive(endGameMenu, true);
  fire(endGameAnimator, "Show");
  countUpDistance();
}

void LevelMenuHandler::countUpDistance() {
  startRoutine(countScore(static_cast<float>(endDistance_), static_cast<float>(maxDistance) * kDistanceBarRange,
                          scoreSliders.size() > 0 ? scoreSliders[0] : platform::Handle<platform::Slider>{},
                          sliderScoreTexts.size() > 0 ? sliderScoreTexts[0] : platform::Handle<platform::Text>{},
                          endGameScore, 1, kBarSeconds, kBarSteps, kFirstBarWait, "", [this] { countUpProgress(); }));
}

void LevelMenuHandler::countUpProgress() {
  startRoutine(countScore(static_cast<float>(summary->prog), 100,
                          scoreSliders.size() > 1 ? scoreSliders[1] : platform::Handle<platform::Slider>{},
                          sliderScoreTexts.size() > 1 ? sliderScoreTexts[1] : platform::Handle<platform::Text>{},
                          endGameScore, 5, kBarSeconds, kBarSteps, kNextBarWait, "%", [this] { countUpGems(); }));
}

void LevelMenuHandler::countUpGems() {
  startRoutine(countScore(static_cast<float>(summary->gems), static_cast<float>(maxCollectableGems) / kGemsBarShare,
                          scoreSliders.size() > 2 ? scoreSliders[2] : platform::Handle<platform::Slider>{},
                          sliderScoreTexts.size() > 2 ? sliderScoreTexts[2] : platform::Handle<platform::Text>{},
                          endGameScore, 2, kBarSeconds, kBarSteps, kNextBarWait, "", [this] { onCountUpFinished(); }));
}

void LevelMenuHandler::onCountUpFinished() {
  setActive(inputBlocker, false);
  if (!summary->data || summary->data->distance < summary->OVERALL_SCORE) fire(endGameAnimator, "Highscore");
}

void LevelMenuHandler::saveScore(int score) { FileHandler::saveLevelScore(score); }

}  // namespace beatclimb
