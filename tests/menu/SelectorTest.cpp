/*
 * Checks how the tab selector keeps each tab's "Selected" flag and its page in step. The fixture
 * builds three button and page pairs under one menu object, and the tests put flags and pages into
 * a starting state, call Select, and read both back. The flag, not the page's visibility, decides
 * which tab counts as selected, so several tests begin with the two in disagreement.
 */
#include "menu/Selector.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"

namespace {

using beatclimb::Selector;

// Three tabs whose buttons' animators have the boolean "Selected", and
// their pages; each test sets the flags and pages it starts from.
class SelectorTest : public ::testing::Test {
 protected:
  SelectorTest() {
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters = {platform::AnimatorParameter::boolean(Selector::kSelected)};
    menu = &run.world().createObject("Menu");
    selector = &menu->addComponent<Selector>();
    for (int i = 0; i < 3; ++i) {
      auto& button = menu->createChild("Tab");
      animators[i] = &button.addComponent<platform::Animator>(controller);
      pages[i] = &menu->createChild("Page");
      selector->pages.push_back({button.addComponent<platform::Button>(), *pages[i]});
    }
  }

  // Writes flags and pages directly instead of through Select, which allows starting states that
  // Select would not leave behind.
  void setTabs(bool s0, bool s1, bool s2, bool shown0, bool shown1, bool shown2) {
    const bool selected[3] = {s0, s1, s2};
    const bool shown[3] = {shown0, shown1, shown2};
    for (int i = 0; i < 3; ++i) {
      animators[i]->setBool(Selector::kSelected, selected[i]);
      pages[i]->setActive(shown[i]);
    }
  }
  bool selected(int i) const { return animators[i]->getBool(Selector::kSelected); }

  platform::HeadlessRunner run;
  platform::GameObject* menu = nullptr;
  Selector* selector = nullptr;
  platform::Animator* animators[3] = {};
  platform::GameObject* pages[3] = {};
};

TEST_F(SelectorTest, SelectShowsItsPageAndHidesOnlyTheSelectedOther) {
  // Tab 0 says it is not selected, so its page is left as it is, shown or not.
  setTabs(false, true, false, true, true, false);
  // Tab 1 carries the flag, so its page is hidden and its flag cleared; tab 2 does not, so it gets
  // the flag and its page is shown.
  selector->Select(2);
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[1]->activeSelf());
  EXPECT_TRUE(pages[2]->activeSelf());
  EXPECT_FALSE(selected(0));
  EXPECT_FALSE(selected(1));
  EXPECT_TRUE(selected(2));
}

TEST_F(SelectorTest, ATabAlreadyMarkedSelectedKeepsItsPageAsItIs) {
  setTabs(false, false, true, false, false, false);
  selector->Select(2);
  EXPECT_FALSE(pages[2]->activeSelf());  // the scene's states disagree; the flag wins
  EXPECT_TRUE(selected(2));
}

TEST_F(SelectorTest, ShownAgainItReturnsToThePageItShowedLast) {
  setTabs(true, false, false, true, false, false);
  selector->Select(1);
  menu->setActive(false);
  animators[0]->setBool(Selector::kSelected, true);  // put back while hidden
  pages[0]->setActive(true);
  // Tab 0 was put back behind the selector's back, so page 1 can only return if becoming active
  // applies the last selected index again.
  menu->setActive(true);
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_TRUE(selected(1));
}

TEST_F(SelectorTest, AnIndexOutsideTheTabsHidesTheSelectedPage) {
  setTabs(true, false, false, true, false, false);
  // Index 5 matches none of the three tabs, yet the flagged tab 0 is still deselected.
  selector->Select(5);
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_FALSE(selected(0));
}

}  // namespace
