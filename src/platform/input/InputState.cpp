/*
 * Folds input events into a per-frame picture of touches, mouse, keys, text and dropped paths.
 * beginFrame() clears what belongs to one frame, then apply() passes touch, mouse and key events
 * to their handlers. The touch and mouse handlers also append to pointerEvents_ in arrival order,
 * beside the summary flags. Only touches can refuse an event; the caller then keeps it and offers
 * it again after the next beginFrame().
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {

// mouseHeld_, mousePosition_ and keysHeld_ are left alone, as they last until an event changes
// them. erase_if keeps the order of the remaining touches, so the oldest finger stays first.
void InputState::beginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mouseDown_ = false;
  mouseUp_ = false;
  mouseMoved_ = false;
  mouseDelta_ = {};
  wheel_ = {};
  keysDown_.clear();
  keysUp_.clear();
  pointerEvents_.clear();
  text_.clear();
  dropped_.clear();
}

bool InputState::apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      return applyTouch(event);
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::Wheel:
      applyMouse(event);
      return true;
    case Kind::KeyDown:
    case Kind::KeyUp:
      applyKey(event);
      return true;
    case Kind::Focus:
      return true;
    case Kind::TextInput:
      text_ += event.text;
      return true;
    case Kind::FileDrop:
      if (!event.text.empty()) dropped_.push_back(event.text);
      return true;
  }
  return true;
}

// The pointer goes into touches_ and is good only until that vector grows or shrinks.
Touch* InputState::findTouch(std::int64_t fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputState::applyTouch(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  Touch* touch = findTouch(event.fingerId);
  const bool finished = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled);

  switch (event.kind) {
    case Kind::TouchDown:
      // The same finger id again after its end in this frame: the new touch
      // starts next frame, once the old one has been seen to end.
      if (finished) return false;
      if (touch) {  // a down without the up before it: keep the touch, take the position
        touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
        touch->position = event.position;
        return true;
      }
      touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
      pointerEvents_.push_back({PointerEvent::Kind::Press, event.fingerId, event.position});
      return true;

    case Kind::TouchMove:
      if (!touch || finished) return true;  // a move of a finger we never saw come down
      // Deltas add up over the frame: from x 100, moves to 105 and 112 give 5 + 7 = 12.
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      // A touch that began this frame stays Began even when it moves, so readers of the phase
      // still see its start.
      if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      pointerEvents_.push_back({PointerEvent::Kind::Move, event.fingerId, event.position});
      return true;

    case Kind::TouchUp:
    case Kind::TouchCancel: {
      if (!touch || finished) return true;
      // Refused until the next frame, when beginFrame() has turned Began into Stationary and the
      // same event can end the touch.
      if (touch->phase == TouchPhase::Began) return false;
      const bool cancel = event.kind == Kind::TouchCancel;
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      touch->phase = cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
      pointerEvents_.push_back(
          {cancel ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Release, event.fingerId, event.position});
      return true;
    }
    default:
      return true;
  }
}

void InputState::applyMouse(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  if (event.kind == Kind::Wheel) {
    wheel_ = wheel_ + event.wheel;
    return;
  }
  // Presses and releases carry a position too, so a jump between two events counts as movement
  // whichever kind brings it.
  if (event.position != mousePosition_) {
    mouseDelta_ = mouseDelta_ + (event.position - mousePosition_);
    mouseMoved_ = true;
  }
  mousePosition_ = event.position;
  switch (event.kind) {
    case Kind::MouseDown:
      if (mouseHeld_) return;  // a second press without a release between: the button is already down
      mouseDown_ = true;
      mouseHeld_ = true;
      pointerEvents_.push_back({PointerEvent::Kind::Press, PointerEvent::kMouse, event.position});
      return;
    case Kind::MouseUp:
      if (!mouseHeld_) return;
      mouseUp_ = true;
      mouseHeld_ = false;
      pointerEvents_.push_back({PointerEvent::Kind::Release, PointerEvent::kMouse, event.position});
      return;
    default:
      pointerEvents_.push_back({PointerEvent::Kind::Move, PointerEvent::kMouse, event.position});
      return;
  }
}

// A key pressed and released in one frame ends up in both keysDown_ and keysUp_ but not in
// keysHeld_, so neither edge is lost.
void InputState::applyKey(const InputEvent& event) {
  if (event.key == Key::Unknown) return;
  if (event.kind == InputEvent::Kind::KeyDown) {
    // insert() reports false for a key already held, so a repeated KeyDown makes no new edge.
    if (keysHeld_.insert(event.key).second) keysDown_.insert(event.key);
  } else if (keysHeld_.erase(event.key) != 0) {
    keysUp_.insert(event.key);
  }
}

}  // namespace platform
