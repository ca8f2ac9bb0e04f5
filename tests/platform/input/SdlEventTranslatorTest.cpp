#include "platform/input/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/runtime/HeadlessRunner.h"

namespace {

using platform::InputEvent;
using platform::TouchPhase;
using platform::Vector2;

// Real SDL events through the offscreen video driver: a 200 x 100 window.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = SDL_CreateWindow("input test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    windowId = SDL_GetWindowID(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) const {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy, SDL_TouchID touchId = 1) const {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = windowId;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
  }

  SDL_Window* window = nullptr;
  Uint32 windowId = 0;
};

TEST_F(SdlEventTranslatorTest, MouseTurnsIntoBottomLeftScreenPixels) {
  auto e = platform::SdlEventTranslator::translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(e->position, (Vector2{10, 99}));  // the top row is row 99 from the bottom
}

TEST_F(SdlEventTranslatorTest, FingerFractionsScaleToTheWindow) {
  auto e = platform::SdlEventTranslator::translate(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::TouchDown);
  EXPECT_EQ(e->fingerId, 3);
  EXPECT_FLOAT_EQ(e->position.x, 50);
  EXPECT_FLOAT_EQ(e->position.y, 75);
}

TEST_F(SdlEventTranslatorTest, SynthesisedCopiesAndOtherButtonsAreDropped) {
  EXPECT_FALSE(platform::SdlEventTranslator::translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(platform::SdlEventTranslator::translate(finger(SDL_FINGERDOWN, 1, 0, 0, SDL_MOUSE_TOUCHID)));
  SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(platform::SdlEventTranslator::translate(right));
}

TEST_F(SdlEventTranslatorTest, KeysMapAndRepeatsAreDropped) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  auto e = platform::SdlEventTranslator::translate(key);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, platform::Key::Escape);
  key.key.keysym.sym = SDLK_q;
  EXPECT_EQ(platform::SdlEventTranslator::translate(key)->key, platform::Key::Q);
  key.key.repeat = 1;
  EXPECT_FALSE(platform::SdlEventTranslator::translate(key));
}

TEST_F(SdlEventTranslatorTest, TextAndDropsCarryTheirText) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ü");
  auto e = platform::SdlEventTranslator::translate(text);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::TextInput);
  EXPECT_EQ(e->text, "ü");

  char path[] = "/home/me/Music/A song #1.flac";
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = path;
  e = platform::SdlEventTranslator::translate(drop);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::FileDrop);
  EXPECT_EQ(e->text, path);

  SDL_Event begin{};
  begin.type = SDL_DROPBEGIN;
  EXPECT_FALSE(platform::SdlEventTranslator::translate(begin));
  SDL_Event keypadEnter{};
  keypadEnter.type = SDL_KEYDOWN;
  keypadEnter.key.keysym.sym = SDLK_KP_ENTER;
  EXPECT_EQ(platform::SdlEventTranslator::translate(keypadEnter)->key, platform::Key::Return);
}

TEST_F(SdlEventTranslatorTest, ADroppedPathIsPolledAndFreed) {
  platform::HeadlessRunner run;
  auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup("/tmp/dropped folder");  // SDL's own allocation, freed by whoever polls it
  ASSERT_EQ(SDL_PushEvent(&drop), 1);
  run.run(1);
  EXPECT_EQ(input.state().droppedFiles(), (std::vector<std::string>{"/tmp/dropped folder"}));
}

TEST_F(SdlEventTranslatorTest, PolledEventsReachTheFrameLikeInjectedOnes) {
  platform::HeadlessRunner run;
  auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  SDL_Event down = finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  run.run(1);
  ASSERT_EQ(input.state().touchCount(), 1u);
  EXPECT_EQ(input.state().touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.state().touch(0).position, (Vector2{100, 50}));
  EXPECT_TRUE(run.engine().quitRequested());
}

}  // namespace
