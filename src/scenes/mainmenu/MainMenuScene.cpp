/*
 * Assembles the menu scene in dependency order: camera and music player, then services, canvas and
 * menu handler, then background, popups and pages, and last the callbacks and key handling. The
 * MenuHandler on the canvas is the hub: the builders receive it by reference and hang their
 * widgets on it. Pointers in the settings are shared with the session, which is how state passes
 * from one visit to the next. The music player is the one object here that is kept when the scene
 * is unloaded.
 */
#include "scenes/mainmenu/MainMenuScene.h"

#include "economy/ExchangeMenu.h"
#include "menu/AudioCalibration.h"
#include "menu/MenuHandler.h"
#include "menu/MenuKeys.h"
#include "menu/PluginWrapper.h"
#include "menu/SettingsMenu.h"
#include "pipeline/References.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "run/Fader.h"
#include "scenes/common/AnimatorControllers.h"
#include "scenes/common/SceneServices.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"
#include "scenes/mainmenu/MenuStart.h"
#include "scenes/mainmenu/PillarboxCanvas.h"
#include "scenes/mainmenu/SettingsEffects.h"
#include "scenes/mainmenu/MusicHandlerComponent.h"
#include "visuals/AudioPeer.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;
using platform::Handle;

// The lookup by name makes this a no-op on later visits, so a second audio source is not created
// while the first still lives.
void ensureMusicPlayer(platform::Scene& scene) {
  if (GameObject::find(kMusicPlayerName)) return;  // kept from an earlier visit
  GameObject& music = scene.createObject(kMusicPlayerName);
  music.setTag(kMusicPlayerTag);
  music.addComponent<platform::AudioSourceComponent>();
  music.addComponent<AudioPeer>().baseDecrease = kBandBaseDecrease;
  music.addComponent<MusicHandlerComponent>();
  // Without this the player would go with the scene, and the lookup above would find nothing on
  // the next visit.
  scene.world().dontDestroyOnLoad(music);
}

void buildCamera(platform::Scene& scene) {
  GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  // The sprites lie around z = 0, so the camera stands back from them; FollowRect turns this z of
  // -10 into its depth of 10.
  cameraObject.transform().setPosition({0, 0, kCameraDepth});
  cameraObject.addComponent<platform::Camera>().setBackgroundColor(kBackground);
}

// The canvas among the world's sprites, the 9:16 frame on it that clips
// the pages, and the animated pages themselves ("Pages" under the
// animator's object, as the page animator expects).
GameObject& buildFrame(platform::Scene& scene, GameObject*& pages, platform::Animator*& pageAnimator) {
  GameObject& canvasObject = scene.createObject("MenuCanvas");
  auto& canvas = canvasObject.addComponent<platform::Canvas>();
  canvas.setRenderMode(platform::CanvasRenderMode::AmongSprites);
  canvas.setSortingOrder(kMenuCanvasOrder);
  canvasObject.addComponent<PillarboxCanvas>();
  GameObject& frame = canvasObject.createChild("Frame");
  uikit::place(frame, {.size = kFrameSize});
  frame.addComponent<platform::RectMask>();
  GameObject& menuRoot = frame.createChild("Menu");
  uikit::fill(menuRoot);
  menuRoot.addComponent<platform::CanvasGroup>();
  GameObject& p = menuRoot.createChild(animation::kMenuPagesChild);
  // Shifts the row of pages left until the start page fills the frame: a start index of 1 gives x
  // = -1080.
  uikit::place(p, {.position = {kPageWidth * animation::kMenuStartPage * -1.0f, 0}, .size = kFrameSize});
  pageAnimator = &menuRoot.addComponent<platform::Animator>(mainMenuController());
  pages = &p;
  return canvasObject;
}

}  // namespace

void buildMainMenuScene(platform::Scene& scene, const MainMenuSettings& settings) {
  buildCamera(scene);
  ensureMusicPlayer(scene);
  // Must follow ensureMusicPlayer, since the references are resolved from that object.
  References::resolveSceneObjects();
  applyAudioSettings(Settings::current());

  auto& library = scene.createObject("SongLibrary").addComponent<PluginWrapper>(settings.songs, settings.library);
  Fader& fader = services::addScreenFader(scene, false);
  services::addPopupMessenger(scene);

  // buildFrame sets both pointers on its only path, so they can be used without a check after the
  // call.
  GameObject* pages = nullptr;
  platform::Animator* pageAnimator = nullptr;
  GameObject& canvas = buildFrame(scene, pages, pageAnimator);
  // Frame is the first child made on the canvas; a child created before it in buildFrame would
  // break this index.
  GameObject& frame = canvas.child(0);
  auto& menu = canvas.addComponent<MenuHandler>();
  menu.animator = pageAnimator;
  menu.fader = fader;
  menu.songLibrary = library;
  menu.audioController = musicFadeOutController(services::musicVolume());
  menu.tutorialOnFirstStart = !settings.skipTutorial;
  // A null generator leaves the menu with the one it already has.
  if (settings.songPicks) menu.songPicks = settings.songPicks;

  CalmTargets calm;
  calm.menu = menu;
  buildBackground(scene, calm, menu);

  // The popups lie over the pages, in the order they stack.
  ExchangeMenu& exchange = buildExchangePanel(frame);
  SettingsMenu& settingsMenu = buildSettingsPanel(frame);
  AudioCalibration& calibration = buildCalibrationPanel(frame, menu, settingsMenu);

  // Hangs on the canvas and not on a page or card: a FollowRect on an object that is switched off
  // with its card would stop updating and could not hide its follower.
  GameObject& followers = canvas.createChild("PreviewFollowers");
  // The pages come after the popups because two of them take handles to the popups. The popups
  // still lie on top, as the pages go under Menu, an earlier child of the frame.
  buildSongListPage(addPage(*pages, "SongsPage", MenuHandler::kSongsPage), scene, menu);
  buildMainPage(addPage(*pages, "MainPage", MenuHandler::kMainPage), menu, settingsMenu, exchange);
  buildShopPage(addPage(*pages, "ShopPage", MenuHandler::kShopPage), scene, menu, followers, frame, exchange);

  const Handle<MenuHandler> self(menu);
  platform::Engine& engine = scene.world().engine();
  // Copies calm, so buildBackground must have filled it before this point. The engine is held by
  // reference and has to outlive the settings menu.
  settingsMenu.apply = [calm, &engine](const Settings& s) {
    applyAudioSettings(s);
    applyWindowSettings(s, engine);
    applyCalmVisuals(s.calmVisuals, calm);
  };
  settingsMenu.fullScreenNow = [&engine] {
    const auto* renderer = engine.subsystem<platform::Renderer>();
    // With no renderer or no open window there is no real state to ask for, so the stored setting
    // answers.
    return renderer && renderer->window().isOpen() ? renderer->window().isFullscreen() : Settings::current().fullScreen;
  };
  // The audio settings were applied at the top, but the calm ones need the background to exist
  // first.
  applyCalmVisuals(Settings::current().calmVisuals, calm);

  auto& keys = canvas.addComponent<MenuKeys>();
  keys.menu = menu;
  // Listed in stacking order, with the calibration last because it opens over the settings.
  keys.popups = {exchange.gameObject().child(0), settingsMenu.gameObject().child(0),
                 calibration.gameObject().child(0)};

  auto& start = canvas.addComponent<MenuStart>();
  start.menu = menu;
  // This and the next two are shared pointers, so what is changed through them stays changed when
  // the scene is built again.
  start.autoPlayPending = settings.autoPlayPending;
  start.notices = settings.notices;
  start.showAtStart = settings.showAtStart;
}

}  // namespace beatclimb::mainmenu
