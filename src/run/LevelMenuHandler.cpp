// The run itself: display, distance, progress, end of song, pause, tutorial
// and leaving the scene. The revive menu and the end screen are in
// LevelMenuHandlerRevive.cpp.
#include "run/LevelMenuHandler.h"

#include <string>

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/World.h"
#include "player/PlayerController.h"
#include "run/Fader.h"
#include "run/ScoreText.h"

namespace beatclimb {
namespace {

constexpr int kMenuScene = 0;
constexpr int kLoadingScene = 1;
constexpr std::size_t kBarLabelChild = 2;  // a score bar's number label is its third child

// Seconds before the song's end: the character stops obeying at the first,
// the end screen comes at the second.
constexpr float kControlEndsBeforeEnd = 5.0f;
constexpr float kEndScreenBeforeEnd = 4.0f;
constexpr float kBehindMenuVolume = 0.6f;  // factor of the menu volume while a menu covers the run

void setActive(const platform::ObjectRef& object, bool active) {
  if (platform::GameObject* o = object.get()) o->setActive(active);
}

float songLength() {
  const platform::AudioSource* source = References::src;
  return source && source->clip() ? source->clip()->length() : 0.0f;
}

void setBodySimulated(PlayerController& player, bool simulated) {
  if (platform::Rigidbody2D* body = player.body.get()) body->setSimulated(simulated);
}

}  // namespace

void LevelMenuHandler::start() {
  platform::Handle<LevelMenuHandler> self(this);
  reviveListener_ = playerReviveEvent.add([self] {
    if (LevelMenuHandler* handler = self.get()) handler->RevivePlayer();
  });

  sliderScoreTexts.assign(scoreSliders.size(), {});
  musicPlayer = platform::GameObject::find("MusicPlayer");
  if (platform::Text* title = songText.get()) title->setText(References::currentSong);
  for (std::size_t k = 0; k < scoreSliders.size(); ++k) {
    platform::Slider* bar = scoreSliders[k].get();
    if (!bar || bar->gameObject().childCount() <= kBarLabelChild) continue;
    sliderScoreTexts[k] = bar->gameObject().child(kBarLabelChild).getComponent<platform::Text>();
  }
  // Without a Level (a scene started on its own) the run still works; the
  // end screen's bars then have no maximum and show 0.
  if (platform::GameObject* music = musicPlayer.get()) {
    if (const Level* level = music->getComponent<Level>()) {
      maxCollectableGems = level->maxCollectableGems;
      maxDistance = level->levelSize;
    }
  }

  if (References::firstTimePlay) {
    PauseGame();
    if (platform::Button* button = TutorialButton.get()) {
      button->onClick().add([self] {
        if (LevelMenuHandler* handler = self.get()) handler->ResumeGame();
      });
    }
    ShowTutorialMenu();
    References::firstTimePlay = false;
  }
}

void LevelMenuHandler::update() {
  if (isCounting) {
    if (const platform::InputSystem* input = platform::InputSystem::of(engine())) {
      const platform::InputState& state = input->state();
      if (state.touchCount() > 0 && state.touch(0).phase == platform::TouchPhase::Ended) tap = true;
      if (state.mouseButtonUp()) tap = true;
    }
  }

  PlayerController* character = player.get();
  if (character) {
    const float y = character->transform().position().y;
    if (y > static_cast<float>(meters)) meters = ScoreText::truncate(y);
  }
  if (platform::Text* t = gemsText.get()) t->setText(std::to_string(gems));
  if (platform::Text* t = scoreText.get()) t->setText(std::to_string(meters));

  const float length = songLength();
  if (length > 0) {
    progress = References::currentSongTime / length;
    if (progress > progressPrev) {
      progressPrev = progress;
      if (platform::Slider* bar = levelProgression.get()) bar->setValue(progress);
    }
  }

  platform::AudioSource* source = References::src;
  if (!source || length <= 0) return;
  const float t = source->time();
  const bool dead = playerIsDead();
  if (!dead && t > length - kControlEndsBeforeEnd) {
    if (character) character->canBeControlled = false;
    // A character that no longer obeys cannot get away: the chase ends with
    // the control, or the destructer could turn a finished song into a death.
    setActive(destructer, false);
    if (t > length - kEndScreenBeforeEnd) {
      successfulFinish = true;
      showEndGameMenu();
    }
  }
  // While the character lies dead the death sequence owns the music; once
  // the end screen is up the song goes on playing behind it.
  if (!dead || endScreenShown_) replayFinishedSong();
  if (source->isPlaying()) lastPlayingTime_ = source->time();
}

// A song that ran out near its end starts again, quietly, behind the end of
// the run. The source rewinds itself when a clip runs out, so "near its end"
// is where it was last heard playing. A paused run stays silent.
void LevelMenuHandler::replayFinishedSong() {
  platform::AudioSource* source = References::src;
  if (isPaused || !source || source->isPlaying() || !lastPlayingTime_) return;
  if (*lastPlayingTime_ <= songLength() - kEndScreenBeforeEnd) return;
  source->setTime(0);
  source->setVolume(References::inMenuVolume * kBehindMenuVolume);
  source->play();
  lastPlayingTime_.reset();
}

void LevelMenuHandler::onApplicationFocus(bool focused) {
  if (!focused) PauseGame();
}

void LevelMenuHandler::onDestroy() {
  if (reviveListener_) playerReviveEvent.remove(reviveListener_);
  reviveListener_ = 0;
}

void LevelMenuHandler::PauseGame() {
  isPaused = true;
  setActive(pauseMenu, true);
  if (platform::Button* button = pauseButton.get()) button->setInteractable(false);
  if (PlayerController* character = player.get()) {
    character->setEnabled(false);
    setBodySimulated(*character, false);
  }
  setActive(destructer, false);
  if (References::src) References::src->pause();
}

// A pause on the revive menu or the end screen resumes to where it was: the
// dead body stays out of the physics (it would fall unseen through gems and
// pads), and the destructer stays off once the chase is over (it would rise
// without a character to follow and knock away the obstacles ahead of the
// revive point). RevivePlayer gives both back.
void LevelMenuHandler::ResumeGame() {
  isPaused = false;
  setActive(pauseMenu, false);
  if (platform::Button* button = pauseButton.get()) button->setInteractable(true);
  const bool dead = playerIsDead();
  if (PlayerController* character = player.get()) {
    character->setEnabled(true);
    if (!dead) setBodySimulated(*character, true);
  }
  if (!dead && !endScreenShown_ && !songIsEnding()) setActive(destructer, true);
  if (References::src) References::src->play();
}

void LevelMenuHandler::ShowPauseMenu(bool show) { setActive(pauseMenu, show); }

void LevelMenuHandler::ShowTutorialMenu() { setActive(TutorialMenu, true); }

void LevelMenuHandler::HideTutorialMenu() { setActive(TutorialMenu, false); }

platform::GameObject* LevelMenuHandler::musicObject() const {
  if (platform::GameObject* carrier = References::srcObject()) return carrier;
  return musicPlayer.get();
}

void LevelMenuHandler::setFader() {
  platform::GameObject* music = musicPlayer.get();
  Fader* screenFader = fader.get();
  if (!music || !screenFader) return;
  auto& animator = music->addComponent<platform::Animator>(musicFadeOut);
  fadeAnimator_ = &animator;
  if (screenFader->fader.size() < 2) screenFader->fader.resize(2);
  screenFader->fader[1] = &animator;
}

// Both ways out wait for the fader's 3 s. A second request in that time would
// add a second fade-out animator and load a scene over the first.
void LevelMenuHandler::RetryGame() {
  if (leaving_) return;
  leaving_ = true;
  setFader();
  if (platform::Text* title = songText.get()) title->gameObject().setActive(false);
  if (platform::GameObject* music = musicObject()) {
    if (Level* level = music->getComponent<Level>()) level->destroy();
    world().dontDestroyOnLoad(*music);
  }
  platform::Handle<LevelMenuHandler> self(this);
  if (Fader* screenFader = fader.get()) {
    screenFader->Fade([self] {
      if (LevelMenuHandler* handler = self.get()) handler->loadScene(kLoadingScene);
    });
  } else {
    loadScene(kLoadingScene);
  }
}

void LevelMenuHandler::BackToMenu() {
  if (leaving_) return;
  leaving_ = true;
  setFader();
  if (platform::Text* title = songText.get()) title->gameObject().setActive(false);
  platform::Handle<LevelMenuHandler> self(this);
  if (Fader* screenFader = fader.get()) {
    screenFader->Fade([self] {
      if (LevelMenuHandler* handler = self.get()) handler->loadScene(kMenuScene);
    });
  } else {
    loadScene(kMenuScene);
  }
}

void LevelMenuHandler::loadScene(int index) {
  if (platform::Animator* animator = fadeAnimator_.get()) animator->destroy();
  fadeAnimator_.reset();
  if (platform::GameObject* music = musicObject()) {
    if (Level* level = music->getComponent<Level>()) level->destroy();
    music->setParent(nullptr);
    world().dontDestroyOnLoad(*music);
  }
  scenes().loadScene(index);
}

bool LevelMenuHandler::songIsEnding() const {
  const platform::AudioSource* source = References::src;
  const float length = songLength();
  return source && length > 0 && source->time() > length - kControlEndsBeforeEnd;
}

bool LevelMenuHandler::playerIsDead() const {
  const PlayerController* character = player.get();
  return character && character->isDead;
}

}  // namespace beatclimb
