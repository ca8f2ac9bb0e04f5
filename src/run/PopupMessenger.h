#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace beatclimb {

// The short coloured message panel of a scene (wallet results, video
// results, shortages). When it first becomes active (awake) it makes itself
// the global messenger (References::messenger), so the latest activated one
// wins; a new message replaces the text and colour of one still showing.
class PopupMessenger : public platform::Behaviour {
 public:
  platform::ObjectRef popupMessageObject;           // scene data: the panel
  platform::Handle<platform::Text> text;            // found among the panel's children
  platform::Handle<platform::UiImage> img;          // the panel's background, on the panel
  platform::Handle<platform::Animator> animator;    // the panel's animator, on the panel

  // Sets the text and the panel colour and fires the panel's "Show" trigger.
  void ShowMessage(const std::string& message, platform::Color color);

 protected:
  void awake() override;
  void start() override;

 private:
  void findParts();
};

}  // namespace beatclimb
