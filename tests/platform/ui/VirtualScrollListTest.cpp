#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollSnapList.h"

namespace {

using platform::GameObject;
using platform::MouseAction;
using platform::Vector2;

// A vertical virtual list 400 x 600 in the middle of the screen, slots 200
// apart, one spare slot each side: at rest on slot n, n-1 .. n+1 reach into
// the view (a slot within 300 + 100 units of its centre) and n-2 and n+2 are
// the margin.
class VirtualScrollListTest : public ui_test::UiFixture {
 protected:
  VirtualScrollListTest() {
    auto& canvas = makeCanvas();
    auto& view = makeRect(canvas, "list", {0, 0}, {400, 600});
    view.addComponent<platform::UiImage>();
    view.addComponent<platform::RectMask>();
    list = &view.addComponent<platform::ScrollSnapList>();
    list->spacing = 200;
    auto& scene = run.world().activeScene();
    row = &scene.createTemplate("row");
    row->addComponent<platform::RectTransform>().setSizeDelta({380, 180});
    row->addComponent<platform::UiImage>();
    row->addComponent<platform::Button>();
    list->makeVirtual(
        *row,
        [this](std::size_t slot, GameObject& panel) {
          ++binds;
          panel.setName("slot " + std::to_string(slot));
          // A click reads the slot the panel shows now, not the one it had
          // when it was made.
          auto* button = panel.getComponent<platform::Button>();
          if (!wired.count(&panel)) {
            wired.insert(&panel);
            button->onClick().add([this, &panel] {
              if (auto s = list->slotOf(panel)) clicked.push_back(static_cast<int>(*s));
            });
          }
        },
        1);
  }

  // The slots that have a live panel, and that each panel sits in its slot.
  std::set<std::size_t> slotsWithPanels() const {
    std::set<std::size_t> out;
    for (std::size_t i = 0; i < list->panelCount(); ++i) {
      GameObject* p = list->panel(i);
      if (!p) continue;
      out.insert(i);
      EXPECT_TRUE(p->activeInHierarchy());
      EXPECT_EQ(p->name(), "slot " + std::to_string(i));
      EXPECT_FLOAT_EQ(p->getComponent<platform::RectTransform>()->anchoredPosition().y, -200.0f * i);
    }
    return out;
  }

  void settle() { run.run(120); }

  platform::ScrollSnapList* list = nullptr;
  GameObject* row = nullptr;
  int binds = 0;
  std::set<GameObject*> wired;
  std::vector<int> clicked;
};

TEST_F(VirtualScrollListTest, OnlyTheSlotsInViewHavePanels) {
  list->setCount(10000);
  EXPECT_EQ(list->panelCount(), 10000u);
  // At slot 0: slots 0 and 1 reach into the view, 2 is the margin.
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{0, 1, 2}));
  EXPECT_EQ(list->madePanelCount(), 3u);
}

TEST_F(VirtualScrollListTest, ScrollingHandsThePanelsOnWithoutMakingMore) {
  list->setCount(10000);
  run.run(1);
  list->goToPanel(5000);
  settle();
  EXPECT_FLOAT_EQ(list->contentPosition(), list->restingPosition(5000));
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{4998, 4999, 5000, 5001, 5002}));
  // The snap passed thousands of slots in a few frames; the panels that
  // exist are the most ever in view at once, never one per slot passed.
  EXPECT_LE(list->madePanelCount(), 40u);
  const std::size_t made = list->madePanelCount();
  list->goToPanel(5004);
  settle();
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{5002, 5003, 5004, 5005, 5006}));
  EXPECT_EQ(list->madePanelCount(), made) << "spare panels are reused";
}

TEST_F(VirtualScrollListTest, AClickReachesTheSlotTheReusedPanelShows) {
  list->setCount(100);
  run.run(1);
  list->goToPanel(40);
  settle();
  click(centre());
  click(centre({0, -200}));
  EXPECT_EQ(clicked, (std::vector<int>{40, 41}));
}

TEST_F(VirtualScrollListTest, TheListGrowsWhileShownAndShrinksSafely) {
  list->setCount(2);
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{0, 1}));
  list->setCount(4);  // songs found while the list is shown
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{0, 1, 2}));
  list->goToPanel(3);
  settle();
  EXPECT_EQ(list->currentPanel(), 3);
  list->setCount(2);
  EXPECT_EQ(list->currentPanel(), 1) << "kept within the list";
  settle();
  EXPECT_EQ(slotsWithPanels(), (std::set<std::size_t>{0, 1}));
  list->setCount(0);
  EXPECT_TRUE(slotsWithPanels().empty());
  list->goToPanel(3);
  EXPECT_EQ(list->currentPanel(), 0);
}

TEST_F(VirtualScrollListTest, RebindDressesAShownSlotAgain) {
  list->setCount(10);
  const int before = binds;
  list->rebind(1);
  list->rebind(9);  // out of view: nothing to dress
  EXPECT_EQ(binds, before + 1);
  list->rebindAll();
  EXPECT_EQ(binds, before + 1 + 3);
}

TEST_F(VirtualScrollListTest, TheWheelAndADragMoveBySlots) {
  list->setCount(50);
  input.injectMouse(MouseAction::Move, centre());
  input.injectWheel({0, -3});
  settle();
  EXPECT_EQ(list->currentPanel(), 3);
  input.injectMouse(MouseAction::Press, centre());
  run.run(1);
  for (int dy = 100; dy <= 800; dy += 100) {
    input.injectMouse(MouseAction::Move, centre({0, static_cast<float>(dy)}));
    run.run(1);
  }
  // Mid-drag the panels follow the content: slot 7 (800 units further) is
  // centred, and the slot below it is dressed already.
  EXPECT_NE(list->panel(8), nullptr);
  input.injectMouse(MouseAction::Release, centre({0, 800}));
  settle();
  EXPECT_EQ(list->currentPanel(), 7);
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
