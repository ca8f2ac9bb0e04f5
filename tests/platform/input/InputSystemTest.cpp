#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

namespace {

using platform::InputSystem;
using platform::Key;
using platform::MouseAction;
using platform::PointerEvent;
using platform::TouchPhase;
using platform::Vector2;

class InputSystemTest : public ::testing::Test {
 protected:
  platform::HeadlessRunner run;
  InputSystem& input = run.engine().addSubsystem<InputSystem>(run.engine());
  const platform::InputState& state() const { return input.state(); }
};

TEST_F(InputSystemTest, EngineFindsItsInputSystem) {
  EXPECT_EQ(InputSystem::of(run.engine()), &input);
  platform::HeadlessRunner other;
  EXPECT_EQ(InputSystem::of(other.engine()), nullptr);
}

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesFrameByFrame) {
  input.injectTouch(7, TouchPhase::Began, {10, 20});
  run.run(1);
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).fingerId, 7);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(state().touch(0).position, (Vector2{10, 20}));

  run.run(1);  // no news: stationary
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Stationary);

  input.injectTouch(7, TouchPhase::Moved, {15, 22});
  input.injectTouch(7, TouchPhase::Moved, {18, 30});
  run.run(1);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(state().touch(0).position, (Vector2{18, 30}));
  EXPECT_EQ(state().touch(0).deltaPosition, (Vector2{8, 10}));

  input.injectTouch(7, TouchPhase::Ended, {18, 30});
  run.run(1);
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Ended);

  run.run(1);
  EXPECT_EQ(state().touchCount(), 0u);
}

TEST_F(InputSystemTest, TapWithinOneFrameShowsBeganThenEnded) {
  input.injectTouch(1, TouchPhase::Began, {5, 5});
  input.injectTouch(1, TouchPhase::Ended, {5, 5});
  run.run(1);
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Began);
  run.run(1);
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Ended);
  run.run(1);
  EXPECT_EQ(state().touchCount(), 0u);
}

TEST_F(InputSystemTest, TouchesKeepTheOrderTheirFingersCameDown) {
  input.injectTouch(30, TouchPhase::Began, {1, 1});
  input.injectTouch(4, TouchPhase::Began, {2, 2});
  run.run(1);
  input.injectTouch(30, TouchPhase::Cancelled, {1, 1});
  run.run(1);
  ASSERT_EQ(state().touchCount(), 2u);
  EXPECT_EQ(state().touch(0).fingerId, 30);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Cancelled);
  EXPECT_EQ(state().touch(1).phase, TouchPhase::Stationary);
  run.run(1);
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).fingerId, 4);
}

TEST_F(InputSystemTest, MovesAndEndsOfUnknownFingersAreIgnored) {
  input.injectTouch(9, TouchPhase::Moved, {1, 1});
  input.injectTouch(9, TouchPhase::Ended, {1, 1});
  run.run(1);
  EXPECT_EQ(state().touchCount(), 0u);
  EXPECT_TRUE(state().pointerEvents().empty());
}

TEST_F(InputSystemTest, MouseButtonEdgesAndPosition) {
  input.injectMouse(MouseAction::Move, {40, 50});
  run.run(1);
  EXPECT_EQ(state().mousePosition(), (Vector2{40, 50}));
  EXPECT_FALSE(state().mouseButton());

  input.injectMouse(MouseAction::Press, {41, 51});
  run.run(1);
  EXPECT_TRUE(state().mouseButtonDown());
  EXPECT_TRUE(state().mouseButton());
  EXPECT_FALSE(state().mouseButtonUp());

  run.run(1);
  EXPECT_FALSE(state().mouseButtonDown());
  EXPECT_TRUE(state().mouseButton());

  input.injectMouse(MouseAction::Release, {42, 52});
  run.run(1);
  EXPECT_TRUE(state().mouseButtonUp());
  EXPECT_FALSE(state().mouseButton());
  EXPECT_EQ(state().mousePosition(), (Vector2{42, 52}));

  run.run(1);
  EXPECT_FALSE(state().mouseButtonUp());
}

TEST_F(InputSystemTest, ClickWithinOneFrameReportsBothEdgesInOrder) {
  input.injectMouse(MouseAction::Press, {3, 4});
  input.injectMouse(MouseAction::Release, {3, 4});
  run.run(1);
  EXPECT_TRUE(state().mouseButtonDown());
  EXPECT_TRUE(state().mouseButtonUp());
  EXPECT_FALSE(state().mouseButton());
  const auto& events = state().pointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PointerEvent::Kind::Press);
  EXPECT_EQ(events[1].kind, PointerEvent::Kind::Release);
  EXPECT_EQ(events[0].pointerId, PointerEvent::kMouse);
}

TEST_F(InputSystemTest, KeysDownHeldUp) {
  input.injectKey(Key::Space, true);
  run.run(1);
  EXPECT_TRUE(state().keyDown(Key::Space));
  EXPECT_TRUE(state().key(Key::Space));
  EXPECT_FALSE(state().key(Key::Escape));

  input.injectKey(Key::Space, true);  // a repeat of a held key is no new press
  run.run(1);
  EXPECT_FALSE(state().keyDown(Key::Space));
  EXPECT_TRUE(state().key(Key::Space));

  input.injectKey(Key::Space, false);
  run.run(1);
  EXPECT_TRUE(state().keyUp(Key::Space));
  EXPECT_FALSE(state().key(Key::Space));
  run.run(1);
  EXPECT_FALSE(state().keyUp(Key::Space));
}

TEST_F(InputSystemTest, WheelNotchesLastOneFrame) {
  input.injectWheel({0, 1});
  input.injectWheel({0, 2});
  run.run(1);
  EXPECT_EQ(state().mouseScrollDelta(), (Vector2{0, 3}));
  run.run(1);
  EXPECT_EQ(state().mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(InputSystemTest, TypedTextAndDroppedPathsLastOneFrame) {
  input.injectText("ab");
  input.injectFileDrop("/music/one.ogg");
  input.injectText("é");
  input.injectFileDrop("/music/folder");
  input.injectFileDrop("");  // a drop without a path names nothing
  run.run(1);
  EXPECT_EQ(state().textInput(), "abé");
  EXPECT_EQ(state().droppedFiles(), (std::vector<std::string>{"/music/one.ogg", "/music/folder"}));
  run.run(1);
  EXPECT_EQ(state().textInput(), "");
  EXPECT_TRUE(state().droppedFiles().empty());
}

TEST_F(InputSystemTest, AHeldMouseReportsWhereItIsEveryFrameAndWhenItMoved) {
  input.injectMouse(MouseAction::Press, {100, 100});
  run.run(1);
  EXPECT_TRUE(state().mouseButtonDown());
  const Vector2 drag[] = {{110, 120}, {130, 150}, {130, 150}, {90, 160}};
  Vector2 previous{100, 100};
  for (Vector2 to : drag) {
    input.injectMouse(MouseAction::Move, to);
    run.run(1);
    EXPECT_TRUE(state().mouseButton());
    EXPECT_EQ(state().mousePosition(), to);
    EXPECT_EQ(state().mouseMoved(), to != previous);
    EXPECT_EQ(state().mouseDelta(), to - previous);
    previous = to;
  }
  run.run(1);  // held still: no event at all
  EXPECT_TRUE(state().mouseButton());
  EXPECT_EQ(state().mousePosition(), (Vector2{90, 160}));
  EXPECT_FALSE(state().mouseMoved());
}

class FocusProbe : public platform::Behaviour {
 public:
  std::vector<bool> calls;

 protected:
  void onApplicationFocus(bool focused) override { calls.push_back(focused); }
};

TEST_F(InputSystemTest, FocusReachesBehavioursAndCancelsLiveTouches) {
  run.registerScene(0, [](platform::Scene& scene) { scene.createObject("probe").addComponent<FocusProbe>(); });
  run.loadScene(0);
  auto* probe = run.world().find("probe")->getComponent<FocusProbe>();

  input.injectTouch(2, TouchPhase::Began, {1, 1});
  run.run(1);
  input.injectFocus(false);
  run.run(1);
  EXPECT_EQ(probe->calls, (std::vector<bool>{false}));
  EXPECT_FALSE(run.engine().hasFocus());
  ASSERT_EQ(state().touchCount(), 1u);
  EXPECT_EQ(state().touch(0).phase, TouchPhase::Cancelled);

  input.injectFocus(false);  // no change, no call
  input.injectFocus(true);
  run.run(1);
  EXPECT_EQ(probe->calls, (std::vector<bool>{false, true}));
}

}  // namespace
