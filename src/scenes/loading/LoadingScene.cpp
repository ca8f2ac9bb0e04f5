#include "scenes/loading/LoadingScene.h"

#include "pipeline/LoadingScreen.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "run/Fader.h"
#include "scenes/common/SceneServices.h"
#include "scenes/common/UiKit.h"
#include "scenes/loading/LoadingSceneData.h"

namespace beatclimb::loading {

using platform::GameObject;

void buildLoadingScene(platform::Scene& scene) {
  GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, kCameraDepth});
  cameraObject.addComponent<platform::Camera>().setBackgroundColor(kBackground);

  Fader& fader = services::addScreenFader(scene, true);
  services::addPopupMessenger(scene);

  GameObject& canvas = scene.createObject("LoadingCanvas");
  canvas.addComponent<platform::Canvas>();
  // The title rides over the fader: a cached song's level is ready in the
  // scene's first frames, so the fade to the game starts before the fade in
  // has shown anything, and the screen would stay black for the fader's
  // whole wait.
  GameObject& titleCanvas = scene.createObject("TitleCanvas");
  titleCanvas.addComponent<platform::Canvas>().setSortingOrder(kTitleCanvasOrder);
  platform::Text& title = uikit::addText(titleCanvas, "SongTitle", "",
                                         {.fontSize = kTitleFontSize, .color = kTitleColor},
                                         {.position = kTitlePosition, .size = kTitleSize});
  platform::Slider& bar =
      uikit::addBar(canvas, "ProgressBar", kBarBack, kBarFill, {.position = kBarPosition, .size = kBarSize});
  GameObject& barObject = bar.gameObject();
  uikit::addText(barObject, "Caption", kBarCaption, {.fontSize = kBarCaptionFontSize, .color = kBarCaptionColor},
                 {.position = kBarCaptionPosition, .size = {1000, 60}});
  barObject.setActive(false);  // shown when an analysis starts
  title.gameObject().setActive(false);  // shown once the level is ready

  // Made last: its start runs after the fader's and the messenger's, so both
  // are in place when a song that cannot be loaded must be reported.
  GameObject& driver = scene.createObject(kLoadingScreenName);
  auto& screen = driver.addComponent<LoadingScreen>();
  screen.sliderObject = barObject;
  screen.fader = fader;
  screen.text = title;
}

}  // namespace beatclimb::loading
