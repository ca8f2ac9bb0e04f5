/*
 * Drives a snapping list by call, mouse, finger and wheel, and checks where it comes to rest and
 * which presses reach a panel's button. The fixture's buttons append their index to one shared
 * vector; a test injects input, runs frames so that the engine takes it in, then reads the list's
 * position and that vector. Input shows no effect until a frame has run. The last test does
 * without the fixture and fills its list while the scene is still being built.
 */
#include "platform/ui/ScrollSnapList.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"

namespace {

using platform::MouseAction;
using platform::TouchPhase;
using platform::Vector2;

// A vertical list 400 x 600 in the middle of the screen, five panels 200
// apart (panel 0 at the top, the view centred on it).
class ScrollSnapListTest : public ui_test::UiFixture {
 protected:
  ScrollSnapListTest() {
    auto& canvas = makeCanvas();
    auto& view = makeRect(canvas, "list", {0, 0}, {400, 600});
    view.addComponent<platform::UiImage>();
    view.addComponent<platform::RectMask>();
    list = &view.addComponent<platform::ScrollSnapList>();
    list->spacing = 200;
    auto& scene = run.world().activeScene();
    panelTemplate = &scene.createTemplate("panel");
    panelTemplate->addComponent<platform::RectTransform>().setSizeDelta({380, 180});
    panelTemplate->addComponent<platform::UiImage>();
    // The panels are made from this template, so the Button has to be on it: the loop below looks
    // it up on each new panel to attach the click handler.
    auto& button = panelTemplate->addComponent<platform::Button>();
    (void)button;
    for (int i = 0; i < 5; ++i) {
      auto& panel = list->addPanel(*panelTemplate);
      panel.setName("panel " + std::to_string(i));
      // i is captured by value, so each button keeps its own index once the loop has moved on.
      panel.getComponent<platform::Button>()->onClick().add([this, i] { clicked.push_back(i); });
    }
  }

  void settle() { run.run(120); }

  platform::ScrollSnapList* list = nullptr;
  platform::GameObject* panelTemplate = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollSnapListTest, PanelsGoUnderTheContentAtTheBack) {
  ASSERT_EQ(list->panelCount(), 5u);
  platform::GameObject* third = list->panel(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->parent(), &list->content()->gameObject());
  EXPECT_EQ(third->name(), "panel 2");
  // The rect's y is its bottom edge, with y pointing up: panel 2 is centred 2 x 200 = 400 below
  // 960, and half its height of 180 is 90, which gives 470.
  EXPECT_FLOAT_EQ(third->getComponent<platform::RectTransform>()->screenRect().y, 960 - 400 - 90);
  EXPECT_EQ(list->currentPanel(), 0);
}

TEST_F(ScrollSnapListTest, GoToPanelEasesAndLandsExactly) {
  list->goToPanel(3);
  // The target counts as current at once, though the content still has 3 x 200 = 600 units to
  // travel; two frames later it must be strictly on its way.
  EXPECT_EQ(list->currentPanel(), 3);
  run.run(2);
  EXPECT_TRUE(list->isSnapping());
  EXPECT_GT(list->contentPosition(), 0);
  EXPECT_LT(list->contentPosition(), 600);
  settle();
  EXPECT_FALSE(list->isSnapping());
  EXPECT_FLOAT_EQ(list->contentPosition(), 600);
  const auto r = list->panel(3)->getComponent<platform::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(r.y + r.height / 2, 960) << "panel 3 sits in the middle of the view";

  list->goToPanel(99);  // clamped to the last
  settle();
  EXPECT_EQ(list->currentPanel(), 4);
  EXPECT_FLOAT_EQ(list->contentPosition(), 800);
}

TEST_F(ScrollSnapListTest, DragSnapsToTheNearestPanelAndDoesNotClick) {
  input.injectMouse(MouseAction::Press, centre());
  run.run(1);
  for (int dy = 50; dy <= 250; dy += 50) {  // 250 units up: between panels 1 and 2, nearer 1
    input.injectMouse(MouseAction::Move, centre({0, static_cast<float>(dy)}));
    run.run(1);
  }
  EXPECT_TRUE(list->isDragging());
  EXPECT_FLOAT_EQ(list->contentPosition(), 250);
  input.injectMouse(MouseAction::Release, centre({0, 250}));
  run.run(1);
  // 250 / 200 = 1.25, so panel 1 becomes current on the release frame and the content eases back
  // from 250 to 200.
  EXPECT_EQ(list->currentPanel(), 1);
  settle();
  EXPECT_FLOAT_EQ(list->contentPosition(), 200);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollSnapListTest, FingerDragWorksLikeTheMouse) {
  input.injectTouch(1, TouchPhase::Began, centre());
  run.run(1);
  input.injectTouch(1, TouchPhase::Moved, centre({0, 340}));
  run.run(1);
  // 340 / 200 = 1.7, so panel 2 is nearest and the content goes on to 400. The release gets no run
  // of its own; the first frame of settle() takes it in.
  input.injectTouch(1, TouchPhase::Ended, centre({0, 340}));
  settle();
  EXPECT_EQ(list->currentPanel(), 2);
  EXPECT_FLOAT_EQ(list->contentPosition(), 400);
}

TEST_F(ScrollSnapListTest, SmallWobbleIsStillAClick) {
  input.injectMouse(MouseAction::Press, centre());
  run.run(1);
  // The offset (3, 4) is 5 units long, too short to start a drag, so the release still clicks
  // panel 0.
  input.injectMouse(MouseAction::Move, centre({3, 4}));
  run.run(1);
  input.injectMouse(MouseAction::Release, centre({3, 4}));
  run.run(1);
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  EXPECT_FALSE(list->isDragging());
}

TEST_F(ScrollSnapListTest, PanelsOutsideTheViewCannotBePressed) {
  // Panel 4 lies 800 units below the centre, far outside the 600-unit view.
  click(centre({0, -800}));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollSnapListTest, WheelMovesOnePanelPerNotch) {
  input.injectMouse(MouseAction::Move, centre());
  input.injectWheel({0, -2});  // rolled towards the user: further down the list
  settle();
  EXPECT_EQ(list->currentPanel(), 2);
  EXPECT_FLOAT_EQ(list->contentPosition(), 400);
  input.injectWheel({0, 0.5f});
  // This run puts the two halves in separate frames, so the list has to carry the first one over.
  run.run(1);
  input.injectWheel({0, 0.5f});  // two half notches make one
  settle();
  EXPECT_EQ(list->currentPanel(), 1);
  input.injectMouse(MouseAction::Move, {5, 5});  // off the list: the wheel does nothing
  input.injectWheel({0, -1});
  settle();
  EXPECT_EQ(list->currentPanel(), 1);
}

TEST_F(ScrollSnapListTest, EmptyListIgnoresGoToPanel) {
  auto& canvas = makeCanvas("other");
  auto& empty = makeRect(canvas, "empty", {0, 0}, {100, 100}).addComponent<platform::ScrollSnapList>();
  empty.goToPanel(3);
  run.run(2);
  EXPECT_EQ(empty.currentPanel(), 0);
  EXPECT_FALSE(empty.isSnapping());
}

}  // namespace

namespace {

TEST(ScrollSnapListBuild, PanelsAddedByASceneBuilderStillScroll) {
  platform::HeadlessRunner run;
  platform::ScrollSnapList* list = nullptr;
  run.registerScene(0, [&](platform::Scene& scene) {
    auto& panel = scene.createTemplate("panel");
    panel.addComponent<platform::RectTransform>();
    auto& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& view = scene.createObject("list", &canvas);
    view.addComponent<platform::RectTransform>();
    list = &view.addComponent<platform::ScrollSnapList>();
    list->addPanel(panel);  // before the list's awake
    list->addPanel(panel);
  });
  run.loadScene(0);
  ASSERT_EQ(list->panelCount(), 2u);
  EXPECT_EQ(list->panel(1)->parent(), &list->content()->gameObject());
  EXPECT_EQ(list->gameObject().childCount(), 1u) << "one content object";
  list->goToPanel(1);
  run.run(120);
  // No spacing is set in this scene, so the expected place comes from the list itself and not from
  // a fixed number.
  EXPECT_FLOAT_EQ(list->contentPosition(), list->restingPosition(1));
}

}  // namespace
