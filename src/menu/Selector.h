#pragma once

#include <vector>

#include "menu/Page.h"
#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// A row of tab buttons, each showing its own page; exactly one page is
// shown, and its button's animator says "Selected". A selector that is
// hidden and shown again returns to the page it showed last.
//
// The button's "Selected" flag is the record of what is shown: a page whose
// button already says so is left alone, so the scene's first animator states
// and page objects must agree.
class Selector : public platform::Behaviour {
 public:
  static constexpr const char* kSelected = "Selected";

  std::vector<Page> pages;  // scene data, in tab order

  void Select(int index);

 protected:
  void onEnable() override;

 private:
  int selectedIndex = 0;
};

}  // namespace beatclimb
