/*
 * Builds the fade image and the popup panel, each on a canvas object of its own, and puts the
 * behaviour that drives it on that canvas rather than on the animated child. The visuals are made
 * first, because the behaviour is then handed the animator or panel object it works on. Each call
 * creates a new canvas, so a second call in one scene adds a second set. The volume property keeps
 * no object of its own: it looks up the audio source again at each read and write.
 */
#include "scenes/common/SceneServices.h"

#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "run/Fader.h"
#include "run/PopupMessenger.h"
#include "scenes/common/AnimatorControllers.h"
#include "scenes/common/FadeInOnStart.h"
#include "scenes/common/ProfileNotice.h"
#include "scenes/common/UiKit.h"

namespace beatclimb::services {

using platform::GameObject;

Fader& addScreenFader(platform::Scene& scene, bool fadeInOnStart) {
  GameObject& canvasObject = scene.createObject("FaderCanvas");
  canvasObject.addComponent<platform::Canvas>().setSortingOrder(kFaderCanvasOrder);
  // The image rests clear and lets pointers through (the controller's entry
  // pose), so the fader can stay over the whole scene.
  platform::UiImage& black = uikit::addFullScreenPanel(canvasObject, "Fade", kFadeColor);
  GameObject& fadeObject = black.gameObject();
  // The screen fader controller drives a CanvasGroup on the animator's own object, so group and
  // animator sit together on the image and not on the canvas.
  fadeObject.addComponent<platform::CanvasGroup>();
  auto& animator = fadeObject.addComponent<platform::Animator>(screenFaderController());

  auto& fader = canvasObject.addComponent<Fader>();
  // The screen's animator opens the list; a caller can append others through the returned
  // reference.
  fader.fader.emplace_back(&animator);
  if (fadeInOnStart) canvasObject.addComponent<FadeInOnStart>().fader = &fader;
  return fader;
}

PopupMessenger& addPopupMessenger(platform::Scene& scene) {
  GameObject& canvasObject = scene.createObject("PopupCanvas");
  canvasObject.addComponent<platform::Canvas>().setSortingOrder(kPopupCanvasOrder);
  // A message is read, not clicked: the panel never hides what is under it.
  platform::UiImage& panel =
      uikit::addPanel(canvasObject, "PopupMessage", platform::Color::white(),
                      {.anchor = {0.5f, 1}, .position = {0, -kPopupFromTop}, .size = {kPopupWidth, kPopupHeight}},
                      kPopupHeight / 2, false);
  GameObject& panelObject = panel.gameObject();
  // The text box is 960 - 60 = 900 units wide and centred, which leaves 30 units free at each of
  // the panel's rounded ends.
  uikit::addText(panelObject, "Text", "", {.fontSize = kPopupFontSize, .color = kPopupTextColor},
                 {.size = {kPopupWidth - 60, kPopupHeight}});
  panelObject.addComponent<platform::Animator>(popupMessageController());

  auto& messenger = canvasObject.addComponent<PopupMessenger>();
  messenger.popupMessageObject = panelObject;
  // The notice finds its messenger through the global reference, so it needs no link to the one
  // made here.
  canvasObject.addComponent<ProfileNotice>();
  return messenger;
}

platform::AnimatedProperty musicVolume() {
  return {"AudioSource.volume",
          [](GameObject& o) -> std::optional<float> {
            if (auto* source = o.getComponent<platform::AudioSource>()) return source->volume();
            // An object without a source reads as no value rather than 0, since 0 is a real
            // volume.
            return std::nullopt;
          },
          [](GameObject& o, float v) {
            if (auto* source = o.getComponent<platform::AudioSource>()) source->setVolume(v);
          }};
}

}  // namespace beatclimb::services
