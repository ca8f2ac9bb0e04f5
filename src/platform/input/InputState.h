#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"
#include "platform/runtime/Vector2.h"

namespace platform {

// What the devices did, as seen by the current frame: live touches with
// their phases, the primary mouse button's press/held/release edges and the
// mouse position, keys, the wheel, and the ordered pointer events the UI
// routes from. InputSystem folds each frame's events in with beginFrame() and
// apply().
class InputState {
 public:
  // Touches in the order their fingers came down (touch(0) is the oldest).
  std::size_t touchCount() const { return touches_.size(); }
  const Touch& touch(std::size_t index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }

  // The primary mouse button: pressed this frame, down now, released this frame.
  bool mouseButtonDown() const { return mouseDown_; }
  bool mouseButton() const { return mouseHeld_; }
  bool mouseButtonUp() const { return mouseUp_; }
  // Where the mouse is, every frame (the last position any mouse event gave,
  // also while the button is held and the pointer is dragged).
  Vector2 mousePosition() const { return mousePosition_; }
  // The mouse moved this frame, and by how much (screen pixels): a held
  // button that moves is a drag, and an aiming point follows it as it
  // follows a moving touch.
  bool mouseMoved() const { return mouseMoved_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  // Wheel notches rolled this frame; y > 0 rolls away from the user.
  Vector2 mouseScrollDelta() const { return wheel_; }

  bool keyDown(Key key) const { return keysDown_.count(key) != 0; }
  bool key(Key key) const { return keysHeld_.count(key) != 0; }
  bool keyUp(Key key) const { return keysUp_.count(key) != 0; }

  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

  // Text typed this frame, in UTF-8, as the keyboard layout made it (keys
  // give no letters: a French layout's 'a' key is Key::Q).
  const std::string& textInput() const { return text_; }
  // Paths dropped onto the window this frame, files and folders, in order.
  const std::vector<std::string>& droppedFiles() const { return dropped_; }

  // Drops the touches that ended last frame, turns the others Stationary and
  // clears this frame's edges.
  void beginFrame();

  // Folds one event into this frame. Returns false when the event must wait
  // for the next frame: a touch reports one phase per frame, so a finger that
  // comes down and lifts within one frame shows Began now and Ended next
  // frame (otherwise code that waits for Began would never see the tap).
  // Focus events are not handled here (InputSystem forwards them).
  bool apply(const InputEvent& event);

 private:
  Touch* findTouch(std::int64_t fingerId);
  bool applyTouch(const InputEvent& event);
  void applyMouse(const InputEvent& event);
  void applyKey(const InputEvent& event);

  std::vector<Touch> touches_;
  bool mouseDown_ = false;
  bool mouseHeld_ = false;
  bool mouseUp_ = false;
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  bool mouseMoved_ = false;
  Vector2 wheel_;
  std::set<Key> keysDown_;
  std::set<Key> keysHeld_;
  std::set<Key> keysUp_;
  std::vector<PointerEvent> pointerEvents_;
  std::string text_;
  std::vector<std::string> dropped_;
};

}  // namespace platform
