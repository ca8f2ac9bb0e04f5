#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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
class InputRecorder;
class InputReplay;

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
//
// Recording and replay: with a recorder set, every event that enters an
// input step (injected or real, after translation from SDL) is written with
// the frame number. With a replay set, the recording is the only source of
// pointer, key and wheel input: its events enter at the frames they were
// recorded in, and real and injected ones of those kinds are dropped, while
// quit, focus and the window's own events still work. Both see the events
// before a touch that must wait for the next frame is held back, so the
// frames of a replay hold exactly the input of the recorded run.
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
  void injectText(std::string text);
  void injectFileDrop(std::string path);
  void inject(const InputEvent& event) { queue_.push_back(event); }

  // nullptr stops recording (or replaying). The system owns them.
  void setRecorder(std::unique_ptr<InputRecorder> recorder);
  void setReplay(std::unique_ptr<InputReplay> replay);
  InputRecorder* recorder() const { return recorder_.get(); }
  InputReplay* replay() const { return replay_.get(); }

  // Sees every SDL event this subsystem drains (window layers use it for
  // resizes and the like), before the event is translated.
  using SdlObserver = std::function<void(const SDL_Event&)>;
  void addSdlObserver(SdlObserver observer) { sdlObservers_.push_back(std::move(observer)); }

  void input(Engine& engine) override;

 private:
  void readSdl(Engine& engine);
  void takeNewEvents(std::uint64_t frame);
  void applyFocus(Engine& engine, bool focused);

  Engine* engine_;
  InputDef def_;
  InputState state_;
  std::deque<InputEvent> queue_;
  std::size_t heldBack_ = 0;  // events at the front of queue_ that waited from the last frame
  std::vector<SdlObserver> sdlObservers_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputReplay> replay_;
};

}  // namespace platform
