#include "run/PopupMessenger.h"

#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

void PopupMessenger::ShowMessage(const std::string& message, platform::Color color) {
  if (platform::Text* label = text.get()) label->setText(message);
  if (platform::UiImage* background = img.get()) background->setColor(color);
  if (platform::Animator* panel = animator.get()) panel->setTrigger("Show");
}

void PopupMessenger::start() {
  if (platform::GameObject* panel = popupMessageObject.get()) {
    // The panel rests hidden (scaled to nothing, or inactive), so its text
    // is looked for among inactive children too.
    text = panel->getComponentInChildren<platform::Text>(true);
    img = panel->getComponent<platform::UiImage>();
    animator = panel->getComponent<platform::Animator>();
  }
  References::messenger = this;
}

}  // namespace beatclimb
