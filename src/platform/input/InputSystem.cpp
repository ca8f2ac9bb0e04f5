#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/SdlEventTranslator.h"
#include "platform/runtime/Engine.h"

namespace platform {

namespace {

// What a replay stands in for: everything a player does. Focus comes from
// the window and goes through (the recording has the run's own focus events).
bool isPlayerInput(const InputEvent& e) { return e.kind != InputEvent::Kind::Focus; }

}  // namespace

InputSystem::InputSystem(Engine& engine, InputDef def) : engine_(&engine), def_(def) {}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::of(const Engine& engine) { return engine.subsystem<InputSystem>(); }

void InputSystem::injectTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position) {
  InputEvent e;
  e.fingerId = fingerId;
  e.position = position;
  switch (phase) {
    case TouchPhase::Began: e.kind = InputEvent::Kind::TouchDown; break;
    case TouchPhase::Moved: e.kind = InputEvent::Kind::TouchMove; break;
    case TouchPhase::Ended: e.kind = InputEvent::Kind::TouchUp; break;
    case TouchPhase::Cancelled: e.kind = InputEvent::Kind::TouchCancel; break;
    case TouchPhase::Stationary: return;
  }
  inject(e);
}

void InputSystem::injectMouse(MouseAction action, Vector2 position) {
  InputEvent e;
  e.kind = action == MouseAction::Press     ? InputEvent::Kind::MouseDown
         : action == MouseAction::Release ? InputEvent::Kind::MouseUp
                                          : InputEvent::Kind::MouseMove;
  e.position = position;
  inject(e);
}

void InputSystem::injectWheel(Vector2 notches) {
  InputEvent e;
  e.kind = InputEvent::Kind::Wheel;
  e.wheel = notches;
  inject(e);
}

void InputSystem::injectKey(Key key, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.key = key;
  inject(e);
}

void InputSystem::injectFocus(bool focused) {
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.focused = focused;
  inject(e);
}

void InputSystem::injectText(std::string text) {
  InputEvent e;
  e.kind = InputEvent::Kind::TextInput;
  e.text = std::move(text);
  inject(e);
}

void InputSystem::injectFileDrop(std::string path) {
  InputEvent e;
  e.kind = InputEvent::Kind::FileDrop;
  e.text = std::move(path);
  inject(e);
}

void InputSystem::setRecorder(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

void InputSystem::setReplay(std::unique_ptr<InputReplay> replay) { replay_ = std::move(replay); }

void InputSystem::takeNewEvents(std::uint64_t frame) {
  // queue_ holds the events held back last frame, then everything that came
  // in since: injected ones in injection order, then SDL's.
  const auto fresh = static_cast<std::ptrdiff_t>(std::min(heldBack_, queue_.size()));
  if (replay_) {
    queue_.erase(std::remove_if(queue_.begin() + fresh, queue_.end(), isPlayerInput), queue_.end());
    for (const InputEvent& e : replay_->take(frame)) queue_.push_back(e);
  }
  if (recorder_) {
    for (auto it = queue_.begin() + fresh; it != queue_.end(); ++it) recorder_->record(frame, *it);
    recorder_->endFrame();
  }
}

void InputSystem::readSdl(Engine& engine) {
  if (!def_.readSdlEvents || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    for (const SdlObserver& observer : sdlObservers_) observer(event);
    if (event.type == SDL_QUIT) engine.requestQuit();
    if (auto translated = SdlEventTranslator::translate(event)) queue_.push_back(std::move(*translated));
    // SDL hands the dropped path over to whoever takes the event.
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
  }
}

void InputSystem::applyFocus(Engine& engine, bool focused) {
  // A finger down when the window loses focus will never be seen to lift:
  // cancel every live touch, right after the focus change, in order.
  if (!focused) {
    std::vector<InputEvent> cancels;
    for (const Touch& t : state_.touches()) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) continue;
      InputEvent cancel;
      cancel.kind = InputEvent::Kind::TouchCancel;
      cancel.fingerId = t.fingerId;
      cancel.position = t.position;
      cancels.push_back(cancel);
    }
    queue_.insert(queue_.begin(), cancels.begin(), cancels.end());
  }
  engine.setApplicationFocus(focused);
}

void InputSystem::input(Engine& engine) {
  readSdl(engine);
  takeNewEvents(engine.time().frameCount());
  state_.beginFrame();
  std::deque<InputEvent> later;
  while (!queue_.empty()) {
    InputEvent event = queue_.front();
    queue_.pop_front();
    if (!later.empty() || !state_.apply(event)) {
      // Keep the arrival order: once one event waits, everything after it waits too.
      later.push_back(event);
      continue;
    }
    if (event.kind == InputEvent::Kind::Focus) applyFocus(engine, event.focused);
  }
  queue_ = std::move(later);
  heldBack_ = queue_.size();
}

}  // namespace platform
