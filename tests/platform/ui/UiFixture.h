#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

// An engine with input and UI (no renderer) on a screen of the reference
// size, so one canvas unit is one pixel unless a test changes the size.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    ui.setScreenSize({1080, 1920});
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
  }

  platform::GameObject& makeCanvas(const std::string& name = "Canvas") {
    platform::GameObject& o = run.world().createObject(name);
    o.addComponent<platform::Canvas>();
    return o;
  }

  // A child with a RectTransform pinned at the parent's centre, offset by
  // anchoredPosition and of the given size.
  platform::GameObject& makeRect(platform::GameObject& parent, const std::string& name, platform::Vector2 position,
                                 platform::Vector2 size) {
    platform::GameObject& o = parent.createChild(name);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return o;
  }

  platform::Button& makeButton(platform::GameObject& parent, const std::string& name, platform::Vector2 position,
                               platform::Vector2 size, int* clicks) {
    platform::GameObject& o = makeRect(parent, name, position, size);
    o.addComponent<platform::UiImage>();
    auto& button = o.addComponent<platform::Button>();
    if (clicks) button.onClick().add([clicks] { ++*clicks; });
    return button;
  }

  // Screen point of a canvas point measured from the screen centre.
  static platform::Vector2 centre(platform::Vector2 offset = {}) { return {540 + offset.x, 960 + offset.y}; }

  void click(platform::Vector2 at) {
    input.injectMouse(platform::MouseAction::Press, at);
    run.run(1);
    input.injectMouse(platform::MouseAction::Release, at);
    run.run(1);
  }

  platform::HeadlessRunner run;
  platform::InputSystem& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  platform::UiSystem& ui = run.engine().addSubsystem<platform::UiSystem>(input);
};

}  // namespace ui_test
