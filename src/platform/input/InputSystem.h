#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/Vector2.h"

union SDL_Event;

namespace platform {

class Engine;

struct InputDef {
  // Drain SDL's event queue each frame (when SDL's event system is up).
  // Headless runs without a window can leave it on: nothing is read then.
  bool readSdlEvents = true;
};

enum class MouseAction { Move, Press, Release };

// The input subsystem: first in every frame, it folds the events that arrived
// since the last frame (from SDL and from the inject calls, in arrival order)
// into the InputState behaviours read, forwards focus changes to the engine
// (behaviours' onApplicationFocus) and turns SDL's quit into a quit request.
//
// Add it before the UI so that the UI routes this frame's pointer events:
//   auto& input = engine.addSubsystem<platform::InputSystem>(engine);
// Game code reaches it with InputSystem::of(engine()).
//
// Injected events are queued exactly like real ones and take effect in the
// next frame's input step.
class InputSystem : public Subsystem {
 public:
  explicit InputSystem(Engine& engine, InputDef def = {});
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input subsystem of the engine, or nullptr when it has none.
  static InputSystem* of(const Engine& engine);

  const InputState& state() const { return state_; }

  // Stationary needs no event (a touch without news is stationary); it is
  // accepted and ignored so that recorded phase lists replay as they are.
  void injectTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position);
  void injectMouse(MouseAction action, Vector2 position);
  void injectWheel(Vector2 notches);
  void injectKey(Key key, bool down);
  void injectFocus(bool focused);
  void inject(const InputEvent& event) { queue_.push_back(event); }

  // Sees every SDL event this subsystem drains (window layers use it for
  // resizes and the like), before the event is translated.
  using SdlObserver = std::function<void(const SDL_Event&)>;
  void addSdlObserver(SdlObserver observer) { sdlObservers_.push_back(std::move(observer)); }

  void input(Engine& engine) override;

 private:
  void readSdl(Engine& engine);
  void applyFocus(Engine& engine, bool focused);

  Engine* engine_;
  InputDef def_;
  InputState state_;
  std::deque<InputEvent> queue_;
  std::vector<SdlObserver> sdlObservers_;
};

}  // namespace platform
