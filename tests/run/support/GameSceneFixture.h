/*
 * Lets a test play through a run frame by frame without a window or sound output. startRun applies
 * the options, loads scene 2 and runs one frame; build fills that scene and stores pointers to the
 * parts tests need. A test then moves the song with playAt, ends the run with kill and reads the
 * panels through active, fired and textOf. The stored raw pointers hold only while that scene is
 * loaded, and a new startRun fills them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "run/AdManager.h"
#include "run/Fader.h"
#include "run/LevelMenuHandler.h"
#include "run/PopupMessenger.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace run_test {

// The process-wide state a run touches, put back after each test.
class ScopedRunGlobals {
 public:
  // Takes the copies at construction, so the object has to exist before a scene is built that
  // writes to these globals.
  ScopedRunGlobals()
      : src_(beatclimb::References::src),
        currentSong_(beatclimb::References::currentSong),
        currentSongTime_(beatclimb::References::currentSongTime),
        firstTimePlay_(beatclimb::References::firstTimePlay),
        storeID_(beatclimb::AdManager::storeID) {}
  // The copied values go back, which also drops the pointer to the test's own music source. The
  // messenger and the ad manager are cleared instead of restored, so the next test starts with
  // neither.
  ~ScopedRunGlobals() {
    using beatclimb::References;
    References::src = src_;
    References::currentSong = currentSong_;
    References::currentSongTime = currentSongTime_;
    References::firstTimePlay = firstTimePlay_;
    References::messenger.reset();
    beatclimb::AdManager::instance.reset();
    beatclimb::AdManager::storeID = storeID_;
  }
  // A second copy would write the same old values back again at another moment.
  ScopedRunGlobals(const ScopedRunGlobals&) = delete;
  ScopedRunGlobals& operator=(const ScopedRunGlobals&) = delete;

 private:
  platform::AudioSource* src_;
  std::string currentSong_;
  float currentSongTime_;
  bool firstTimePlay_;
  std::string storeID_;
};

using testing_support::LogCapture;

// Animators whose controller declares the game's trigger names and no rules:
// a trigger that is set stays set, so a test can see it was fired.
inline std::shared_ptr<const platform::AnimatorController> triggerRecorder() {
  auto c = std::make_shared<platform::AnimatorController>();
  // One list serves all the animators here, so an animator also accepts names that its real
  // controller lacks: the end screen's has Show and Highscore, the screen fader's Fade and ENTRY.
  for (const char* name : {"Show", "Highscore", "Fade", "ENTRY"}) {
    c->parameters.push_back(platform::AnimatorParameter::trigger(name));
  }
  return c;
}

// How a test's run starts.
struct RunOptions {
  bool firstTimePlay = false;
  // Left empty, the run has no UI system, no ad service and no AdManager object.
  std::optional<platform::OfflineAdSettings> ads;  // the offline video service, with the bridge
};

// A hand-built game scene (index 2) on 0.02 s frames: the music player with
// a 60 s clip and a Level, a minimal character, the destructer, the run's
// panels, texts and bars, a fader, a popup messenger, and the run
// controller wired to the character's deaths as the scene data does.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kSongSeconds = 60;
  static constexpr int kRate = 1000;  // Hz: small clips, whole-millisecond positions
  static constexpr int kLevelSize = 200;
  static constexpr int kLevelGems = 30;
  static constexpr double kFrame = 0.02;  // seconds

  // Only registers the builders. Scene 2 is built when startRun loads it, so handler, player and
  // music are null until then. Scenes 0 and 1 are empty targets for a scene change.
  GameSceneFixture() {
    run.registerScene(0, [](platform::Scene&) {});
    run.registerScene(1, [](platform::Scene&) {});
    run.registerScene(2, [this](platform::Scene& s) { build(s); });
  }

  void startRun(RunOptions options = {}) {
    // Set before the load, so that the components find it in place when they start.
    beatclimb::References::firstTimePlay = options.firstTimePlay;
    if (options.ads) {
      ui = &run.engine().addSubsystem<platform::UiSystem>(input);
      ui->setScreenSize({1080, 1920});
      ads = &run.engine().addSubsystem<platform::OfflineAdService>(run.engine(), *options.ads);
    }
    // build reads this flag, so it has to be set before the scene is loaded.
    wantAds_ = options.ads.has_value();
    run.loadScene(2);
    // One frame lets the new components start before the test touches them.
    run.run(1);
  }

  // A death as a hazard causes it (the destructer passes no object).
  void kill() { player->Die(nullptr); }

  // Taps the centre of the 1080 x 1920 screen that startRun sets up. The frame in between keeps
  // press and release apart; the release is seen only in the next frame the test runs.
  void tapMouse() {
    input.injectMouse(platform::MouseAction::Press, {540, 960});
    run.run(1);
    input.injectMouse(platform::MouseAction::Release, {540, 960});
  }

  // Moves the source and the game's own song time together, so the two agree when the next frame
  // compares or copies them. No frame runs here.
  void playAt(float seconds) {
    music->setTime(seconds);
    beatclimb::References::currentSongTime = seconds;
    music->play();
  }

  // Reads the object's own flag, not its parents': a child left on inside a hidden panel counts as
  // active. An empty reference counts as inactive.
  bool active(const platform::ObjectRef& o) const { return o.get() && o->activeSelf(); }
  static bool fired(const platform::Handle<platform::Animator>& a, const char* trigger) {
    return a.get() && a->isTriggerSet(trigger);
  }
  // The placeholder keeps a text that does not exist apart from one that is empty, as several of
  // these are at first.
  std::string textOf(const platform::Handle<platform::Text>& t) const { return t.get() ? t->text() : "<none>"; }

  // The order of these members matters, since they are destroyed from the last to the first: the
  // runner goes with its scene, then the globals are put back, then the data path. The input
  // system is added to the runner's engine, so it must follow the runner.
  testing_support::ScopedDataPath data;
  ScopedRunGlobals globals;
  platform::HeadlessRunner run{kFrame};
  platform::InputSystem& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  platform::UiSystem* ui = nullptr;
  platform::OfflineAdService* ads = nullptr;

  beatclimb::LevelMenuHandler* handler = nullptr;
  beatclimb::PlayerController* player = nullptr;
  platform::AudioSourceComponent* music = nullptr;
  beatclimb::Fader* fader = nullptr;
  // Handles, unlike the pointers above, read as null once their object is destroyed.
  platform::Handle<platform::Animator> screenFade;
  platform::Handle<platform::Text> popupText;
  platform::Handle<platform::UiImage> popupImage;

 private:
  static platform::Text& text(platform::GameObject& parent, const std::string& name, const std::string& initial) {
    auto& t = parent.createChild(name).addComponent<platform::Text>();
    t.setText(initial);
    return t;
  }

  void build(platform::Scene& s) {
    using namespace platform;
    s.createObject("Main Camera").addComponent<Camera>().gameObject().setTag("MainCamera");

    GameObject& musicPlayer = s.createObject("MusicPlayer");
    musicPlayer.setTag("MusicPlayer");
    music = &musicPlayer.addComponent<AudioSourceComponent>();
    // Silence in one channel: 60 s at 1000 Hz makes 60,000 samples, and 19.5 s falls exactly on
    // sample 19,500.
    music->setClip(std::make_shared<AudioClip>(
        "Song", 1, kRate, std::vector<float>(static_cast<std::size_t>(kSongSeconds * kRate), 0.0f)));
    beatclimb::References::src = music;
    beatclimb::References::currentSong = "Song";
    // Back to 0 on each load, so a second run in the same test does not inherit the time of the
    // first.
    beatclimb::References::currentSongTime = 0;
    auto& level = musicPlayer.addComponent<beatclimb::Level>();
    level.levelSize = kLevelSize;
    level.maxCollectableGems = kLevelGems;

    GameObject& character = s.createObject("Player");
    character.setTag("Player");
    GameObject& crosshair = s.createObject("Crosshair");
    crosshair.addComponent<SpriteRenderer>();
    player = &character.addComponent<beatclimb::PlayerController>();
    player->body = &character.addComponent<Rigidbody2D>();
    player->playerRenderer = &character.addComponent<SpriteRenderer>();
    player->trail = &character.addComponent<TrailRenderer>();
    player->crosshair = &crosshair;

    // A bare object without a collider or script: it can be switched and moved, but deaths come
    // from kill().
    GameObject& hazard = s.createObject("Destructer");

    GameObject& fadeObject = s.createObject("Fader");
    screenFade = &fadeObject.addComponent<Animator>(triggerRecorder());
    fader = &fadeObject.addComponent<beatclimb::Fader>();
    fader->fader = {screenFade};

    GameObject& popup = s.createObject("Popup");
    popupImage = &popup.addComponent<UiImage>();
    popupText = &text(popup, "Message", "");
    popup.addComponent<Animator>(triggerRecorder());
    s.createObject("Messenger").addComponent<beatclimb::PopupMessenger>().popupMessageObject = &popup;

    if (wantAds_) s.createObject("AdManager").addComponent<beatclimb::AdManager>();

    GameObject& canvas = s.createObject("LevelCanvas");
    GameObject& levelMenu = canvas.createChild("LevelMenu");
    GameObject& pauseMenu = canvas.createChild("PauseMenu");
    GameObject& reviveMenu = canvas.createChild("ReviveMenu");
    GameObject& endMenu = canvas.createChild("EndGameMenu");
    GameObject& tutorial = canvas.createChild("Tutorial");
    GameObject& blocker = endMenu.createChild("InputBlocker");
    GameObject& adOffer = endMenu.createChild("AdButton");
    // The ad button needs its own flag cleared although its parent is hidden too; otherwise
    // opening the end menu would show the offer. The level menu and the input blocker stay on.
    for (GameObject* hidden : {&pauseMenu, &reviveMenu, &endMenu, &tutorial, &adOffer}) hidden->setActive(false);

    // The handler sits on the canvas, which stays active while the panels below it are switched on
    // and off.
    auto& h = canvas.addComponent<beatclimb::LevelMenuHandler>();
    handler = &h;
    h.levelMenu = &levelMenu;
    h.pauseMenu = &pauseMenu;
    h.reviveMenu = &reviveMenu;
    h.endGameMenu = &endMenu;
    h.TutorialMenu = &tutorial;
    h.inputBlocker = &blocker;
    h.TutorialButton = &tutorial.createChild("Close").addComponent<Button>();
    h.pauseButton = &levelMenu.createChild("Pause").addComponent<Button>();
    h.EndGameAdButton = &adOffer.addComponent<Button>();
    h.songText = &text(levelMenu, "Song", "");
    h.scoreText = &text(levelMenu, "Distance", "0");
    h.gemsText = &text(levelMenu, "Gems", "0");
    h.levelProgression = &levelMenu.createChild("Progress").addComponent<Slider>();
    h.reviveCounter = &text(reviveMenu, "Counter", "");
    h.reviver = &reviveMenu.addComponent<Animator>(triggerRecorder());
    h.endGameScore = &text(endMenu, "Total", "0");
    h.endGameAnimator = &endMenu.addComponent<Animator>(triggerRecorder());
    // The order sets the index in scoreSliders: 0 distance, 1 progress, 2 gems. Within a bar the
    // children are Fill, Handle and Number, in that order.
    for (const char* name : {"DistanceBar", "ProgressBar", "GemsBar"}) {
      GameObject& bar = endMenu.createChild(name);
      bar.createChild("Fill");
      bar.createChild("Handle");
      text(bar, "Number", "0");
      h.scoreSliders.push_back(&bar.addComponent<Slider>());
    }
    h.player = player;
    h.destructer = &hazard;
    h.fader = fader;
    h.musicFadeOut = triggerRecorder();

    // The listener holds a handle, so a death after the handler has been destroyed does nothing
    // instead of calling into a dead object. This is the path from kill() to the revive menu.
    platform::Handle<beatclimb::LevelMenuHandler> wired(&h);
    player->OnDeath.add([wired] {
      if (auto* target = wired.get()) target->showReviveMenu();
    });
  }

  bool wantAds_ = false;
};

}  // namespace run_test
