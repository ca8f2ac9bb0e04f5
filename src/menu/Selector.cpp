#include "menu/Selector.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"

namespace beatclimb {

namespace {

// A tab without a button or animator reads as not selected and cannot be
// marked, so its page is only ever shown.
platform::Animator* animatorOf(const Page& page) {
  platform::Button* button = page.selectorButton.get();
  return button ? button->gameObject().getComponent<platform::Animator>() : nullptr;
}

}  // namespace

void Selector::Select(int index) {
  selectedIndex = index;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    platform::Animator* animator = animatorOf(pages[i]);
    const bool selected = animator && animator->getBool(kSelected);
    platform::GameObject* page = pages[i].page.get();
    if (i == index && !selected) {
      if (animator) animator->setBool(kSelected, true);
      if (page) page->setActive(true);
    } else if (i != index && selected) {
      animator->setBool(kSelected, false);
      if (page) page->setActive(false);
    }
  }
}

void Selector::onEnable() { Select(selectedIndex); }

}  // namespace beatclimb
