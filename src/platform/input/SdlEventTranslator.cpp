/*
 * Turns one SDL event into at most one InputEvent, with nullopt for those the game does not take.
 * Mouse and finger positions both go through metricsOf() and come out as screen pixels counted
 * from the bottom left. Nothing is kept between calls: the window's size is asked for again with
 * each position.
 */
#include "platform/input/SdlEventTranslator.h"

#include <SDL.h>

namespace platform {

namespace {

// The defaults stand for no window: size 0 and one pixel per point.
struct ScreenMetrics {
  float pixelWidth = 0;
  float pixelHeight = 0;
  float pixelsPerPointX = 1;
  float pixelsPerPointY = 1;
};

ScreenMetrics metricsOf(Uint32 windowId) {
  // An id of 0, or one SDL no longer knows, falls back to the window under the mouse, then to the
  // one with keyboard focus.
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  ScreenMetrics m;
  if (!window) return m;
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  // Without a renderer the pixel size is taken to equal the size in points. With one, 800 points
  // over an output of 1600 pixels give 2 pixels per point.
  int pixelsW = pointsW, pixelsH = pointsH;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
  m.pixelWidth = static_cast<float>(pixelsW);
  m.pixelHeight = static_cast<float>(pixelsH);
  if (pointsW > 0) m.pixelsPerPointX = static_cast<float>(pixelsW) / pointsW;
  if (pointsH > 0) m.pixelsPerPointY = static_cast<float>(pixelsH) / pointsH;
  return m;
}

// Window point (top-left origin) to screen pixel (bottom-left origin). The
// point names a pixel row counted from the top; from the bottom that row is
// height - 1 - row, which keeps a click in the top row inside the screen.
Vector2 fromWindowPoint(Uint32 windowId, int x, int y) {
  ScreenMetrics m = metricsOf(windowId);
  float px = static_cast<float>(x) * m.pixelsPerPointX;
  float py = static_cast<float>(y) * m.pixelsPerPointY;
  // With 1200 pixels over 600 points, y 0 gives 1199 and y 599 gives 1200 - 1 - 1198 = 1.
  return {px, m.pixelHeight - 1 - py};
}

// SDL gives finger positions as fractions of the window from its top left, so no point scale is
// needed: fy 0.25 at 1200 pixels gives 900.
Vector2 fromFingerFraction(Uint32 windowId, float fx, float fy) {
  ScreenMetrics m = metricsOf(windowId);
  return {fx * m.pixelWidth, (1.0f - fy) * m.pixelHeight};
}

}  // namespace

Key SdlEventTranslator::translateKey(int sdlKeycode) {
  if ((sdlKeycode >= 'a' && sdlKeycode <= 'z') || (sdlKeycode >= '0' && sdlKeycode <= '9')) {
    return static_cast<Key>(sdlKeycode);
  }
  switch (sdlKeycode) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_F11: return Key::F11;
    // Keypad Enter shares Key::Return, so callers cannot tell the two keys apart.
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_F5: return Key::F5;
    default: return Key::Unknown;
  }
}

std::optional<InputEvent> SdlEventTranslator::translate(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  InputEvent out;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL can also report the mouse as a finger; those copies are dropped because the mouse
      // events already cover them.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      out.kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
               : event.type == SDL_FINGERUP   ? Kind::TouchUp
                                              : Kind::TouchMove;
      out.fingerId = event.tfinger.fingerId;
      out.position = fromFingerFraction(event.tfinger.windowID, event.tfinger.x, event.tfinger.y);
      return out;

    case SDL_MOUSEMOTION:
      // The reverse case: a mouse motion made up from a touch would report the finger twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.kind = Kind::MouseMove;
      out.position = fromWindowPoint(event.motion.windowID, event.motion.x, event.motion.y);
      return out;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // InputState tracks a single button, so the others must not pass as presses of it.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
      out.position = fromWindowPoint(event.button.windowID, event.button.x, event.button.y);
      return out;

    case SDL_MOUSEWHEEL:
      // A "flipped" wheel is the system's natural-scrolling setting; SDL has
      // already applied it and we keep it, as the player chose it.
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.kind = Kind::Wheel;
      out.wheel = {event.wheel.preciseX, event.wheel.preciseY};
      return out;

    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return std::nullopt;  // held keys are state, not a stream of presses
      out.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      out.key = translateKey(event.key.keysym.sym);
      // Keys without a Key value end here, so they reach neither the queue nor a recording.
      if (out.key == Key::Unknown) return std::nullopt;
      return out;

    case SDL_TEXTINPUT:
      out.kind = Kind::TextInput;
      out.text = event.text.text;
      if (out.text.empty()) return std::nullopt;
      return out;

    case SDL_DROPFILE:
      // A folder comes as a DROPFILE too; the begin and complete events
      // around a drop carry no path and nothing acts on them.
      if (!event.drop.file || !*event.drop.file) return std::nullopt;
      out.kind = Kind::FileDrop;
      // The path is copied; SDL's buffer stays with the caller, and InputSystem frees it after
      // this returns.
      out.text = event.drop.file;
      return out;

    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.kind = Kind::Focus;
        out.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        return out;
      }
      // Resizes and other window events yield no input event; InputSystem has already shown them
      // to its SDL observers.
      return std::nullopt;

    default:
      return std::nullopt;
  }
}

}  // namespace platform
