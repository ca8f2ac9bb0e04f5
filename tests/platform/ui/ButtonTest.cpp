/*
 * Injects mouse and touch events on a fixture canvas and counts the clicks that reach the buttons.
 * Injected events are handled when the runner steps a frame, and a click needs both press and
 * release to land on an interactable button that nothing in front blocks. The main button is 200 x
 * 100 in the middle of the screen, and centre() gives points as offsets from there.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace {

using platform::MouseAction;
using platform::TouchPhase;
using platform::Vector2;

class ButtonTest : public ui_test::UiFixture {
 protected:
  ButtonTest() : canvas(makeCanvas()), button(makeButton(canvas, "button", {0, 0}, {200, 100}, &clicks)) {}

  // Members are initialised in declaration order, so canvas and clicks must stay above button:
  // makeButton() receives both.
  platform::GameObject& canvas;
  int clicks = 0;
  platform::Button& button;
};

TEST_F(ButtonTest, MouseClickFiresListenersOnceInOrder) {
  std::vector<int> order;
  button.onClick().add([&] { order.push_back(1); });
  button.onClick().add([&] { order.push_back(2); });
  click(centre());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // Further frames without input must not repeat the click.
  run.run(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TouchTapClicksEvenWithinOneFrame) {
  // Both events are queued before any frame runs, so the button never sees a frame in which the
  // finger is merely down.
  input.injectTouch(4, TouchPhase::Began, centre({10, 10}));
  input.injectTouch(4, TouchPhase::Ended, centre({10, 10}));
  run.run(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressAndReleaseMustBothLandOnTheButton) {
  struct Case {
    const char* what;
    Vector2 press, release;
    int clicks;
  };
  // The button reaches 100 to each side and 50 up and down, so {90, 40} is inside and {150, 0}
  // outside. A point exactly on the right edge, {100, 0}, counts as outside.
  const Case cases[] = {
      {"inside, inside", centre({-90, 0}), centre({90, 40}), 1},
      {"inside, released outside", centre(), centre({150, 0}), 0},
      {"outside, released inside", centre({150, 0}), centre(), 0},
      {"just past the edge", centre({100, 0}), centre({100, 0}), 0},
  };
  for (const Case& c : cases) {
    // The fixture's counter carries over between cases, so it starts again from zero.
    clicks = 0;
    input.injectMouse(MouseAction::Press, c.press);
    run.run(1);
    input.injectMouse(MouseAction::Release, c.release);
    run.run(1);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(ButtonTest, NotInteractableMeansNoClick) {
  button.setInteractable(false);
  click(centre());
  EXPECT_EQ(clicks, 0);
  button.setInteractable(true);
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TurnedNonInteractableWhilePressedDoesNotClick) {
  input.injectMouse(MouseAction::Press, centre());
  run.run(1);
  // The press was accepted, so this only passes if the button checks its state again on release.
  button.setInteractable(false);
  input.injectMouse(MouseAction::Release, centre());
  run.run(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, CanvasGroupAboveCanSwitchItOff) {
  auto& group = canvas.addComponent<platform::CanvasGroup>();
  group.setInteractable(false);
  click(centre());
  EXPECT_EQ(clicks, 0);
  // The button's own flag was never changed; isInteractable() also takes the groups above into
  // account.
  EXPECT_FALSE(button.isInteractable());
}

TEST_F(ButtonTest, PanelInFrontBlocksButNotAfterItIsHidden) {
  // Created later, so drawn on top; a transparent background still blocks.
  auto& panel = makeRect(canvas, "panel", {0, 0}, {1080, 1920});
  panel.addComponent<platform::UiImage>().setColor({0, 0, 0, 0});
  click(centre());
  EXPECT_EQ(clicks, 0);

  panel.setActive(false);
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OverlaysThatLetPointersThroughDoNotBlock) {
  auto& label = makeRect(canvas, "label", {0, 0}, {1080, 1920});
  // The two overlays let pointers through in different ways: the label's image is no raycast
  // target itself, while the glass image still is one but its group switches blocking off.
  label.addComponent<platform::UiImage>().setRaycastTarget(false);
  auto& glass = makeRect(canvas, "glass", {0, 0}, {1080, 1920});
  glass.addComponent<platform::UiImage>();
  glass.addComponent<platform::CanvasGroup>().setBlocksRaycasts(false);
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonOnABlockingPanelStillWorks) {
  auto& panel = makeRect(canvas, "panel", {0, 0}, {1080, 1920});
  panel.addComponent<platform::UiImage>();
  int panelClicks = 0;
  // This button spans y 250 to 350, so the later click at the centre misses it and stops at the
  // panel, never reaching the fixture's button below.
  makeButton(panel, "ok", {0, 300}, {200, 100}, &panelClicks);
  click(centre({0, 300}));
  click(centre());
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressOnAChildGraphicReachesTheButton) {
  // The label is hit first but has no button of its own, so the click has to pass up to its
  // parent.
  auto& label = makeRect(button.gameObject(), "label", {0, 0}, {100, 40});
  label.addComponent<platform::UiImage>();
  click(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedLookWhileHeldAndDisabledLook) {
  auto* image = button.gameObject().getComponent<platform::UiImage>();
  input.injectMouse(MouseAction::Press, centre());
  run.run(1);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image->stateTint(), button.pressedColor);
  // x = 300 lies beyond the button's half width of 100, so the pressed tint goes away although the
  // mouse is still down.
  input.injectMouse(MouseAction::Move, centre({300, 0}));
  run.run(1);
  EXPECT_EQ(image->stateTint(), button.normalColor);
  input.injectMouse(MouseAction::Release, centre({300, 0}));
  run.run(1);
  EXPECT_FALSE(button.isPressed());
  button.setInteractable(false);
  // No frame runs in between, so setInteractable() has to apply the tint at once.
  EXPECT_EQ(image->stateTint(), button.disabledColor);
}

TEST_F(ButtonTest, LaterCanvasWithHigherOrderIsInFront) {
  auto& front = makeCanvas("front");
  front.getComponent<platform::Canvas>()->setSortingOrder(5);
  int frontClicks = 0;
  makeButton(front, "front button", {0, 0}, {50, 50}, &frontClicks);
  // A canvas made later but sorted behind does not cover the front one.
  auto& back = makeCanvas("back");
  back.getComponent<platform::Canvas>()->setSortingOrder(-1);
  makeRect(back, "cover", {0, 0}, {1080, 1920}).addComponent<platform::UiImage>();
  // If creation order decided, the cover would swallow this click and frontClicks would stay 0.
  click(centre());
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
