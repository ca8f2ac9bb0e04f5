#pragma once

#include <memory>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/UiFixture.h"

namespace scenes_test {

// The UI test engine (input, UI, a 1080 x 1920 screen) on 0.02 s frames, so
// the controllers' times land close to whole frames.
class ControllerFixture : public ui_test::UiFixture {
 protected:
  ControllerFixture() {
    run.clock().setFrameLength(kFrame);
    canvas = &makeCanvas();
  }

  // Adds the animator last: it takes its resting pose when enabled, which
  // needs the children and components it drives to be there already.
  platform::Animator& animate(platform::GameObject& o, std::shared_ptr<const platform::AnimatorController> c) {
    return o.addComponent<platform::Animator>(std::move(c));
  }

  // Runs until a track started by a parameter set now has certainly ended:
  // one frame for the animator to react, the track, and a frame of margin.
  void runPast(float seconds) { run.runFor(kFrame + seconds + kFrame); }

  static float scaleOf(const platform::GameObject& o) { return o.transform().localScale().x; }

  static constexpr double kFrame = 0.02;  // seconds
  platform::GameObject* canvas = nullptr;
};

}  // namespace scenes_test
