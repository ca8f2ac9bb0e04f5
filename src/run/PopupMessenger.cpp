#include "run/PopupMessenger.h"

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

void PopupMessenger::ShowMessage(const std::string& message, platform::Color color) {
  // What the player was told, for a bug report's log.
  platform::Log::write("run: popup: " + message);
  if (platform::Text* label = text.get()) label->setText(message);
  if (platform::UiImage* background = img.get()) background->setColor(color);
  if (platform::Animator* panel = animator.get()) panel->setTrigger("Show");
}

// Registered in awake, which runs for every object of a scene before any
// start: a behaviour may report from its start (the loading screen's "no
// song chosen") whatever order the scene created the two in.
void PopupMessenger::awake() {
  findParts();
  References::messenger = this;
}

// Code that builds a messenger outside a scene sets the panel after adding
// the component, that is after awake: look again before the first frame.
void PopupMessenger::start() { findParts(); }

void PopupMessenger::findParts() {
  if (platform::GameObject* panel = popupMessageObject.get()) {
    // The panel rests hidden (scaled to nothing, or inactive), so its text
    // is looked for among inactive children too.
    text = panel->getComponentInChildren<platform::Text>(true);
    img = panel->getComponent<platform::UiImage>();
    animator = panel->getComponent<platform::Animator>();
  }
}

}  // namespace beatclimb
