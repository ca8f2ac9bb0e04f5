#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenRect.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/Vector2.h"

namespace platform {

class Button;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class InputSystem;
class ScreenCanvas;
class ScrollSnapList;

// The screen-space UI: lays out and draws every active canvas, over the world
// or among its sprites (Canvas::renderMode), and routes pointers to its
// buttons and scroll lists.
//
// Routing runs in the input step, right after the InputSystem (add this
// subsystem after it), over the frame's pointer events in order:
//   press    the front-most graphic that catches pointers under the point
//            (canvases in drawing order, then hierarchy order, last on top)
//            is what the press lands on; the nearest button on it or above
//            it is pressed, if interactable. A graphic without a button (a
//            panel's background) swallows the press: nothing behind it hears.
//   move     past kDragThreshold from the press, inside a scroll list, the
//            press turns into a drag of the list and the button lets go
//   release  on the same button that was pressed: a click
// The wheel scrolls the list under the mouse.
//
// Drawing is two of the renderer's passes: a sorted pass with one layer per
// canvas among sprites, and a screen pass for the overlay canvases. Without
// a renderer (tests of layout and routing) the screen size is whatever
// setScreenSize says.
//
//   auto& input = engine.addSubsystem<platform::InputSystem>(engine);
//   auto& renderer = engine.addSubsystem<platform::Renderer>();
//   engine.addSubsystem<platform::UiSystem>(input, &renderer);
//   ...
//   auto& canvas = scene.createObject("LevelCanvas");
//   canvas.addComponent<platform::Canvas>();
//   auto& pause = scene.createObject("Pause", &canvas);
//   pause.addComponent<platform::RectTransform>().setSizeDelta({160, 160});
//   pause.addComponent<platform::UiImage>().setColor({1, 1, 1, 0.8f});
//   pause.addComponent<platform::Button>().onClick().add([] { /* ... */ });
//
// A full-screen fade image must not catch pointers (setRaycastTarget(false)),
// or, transparent as it is, it blocks every button while nothing shows.
class UiSystem : public Subsystem {
 public:
  static constexpr float kDragThreshold = 10;  // screen pixels a press may wander before it is a drag

  UiSystem(InputSystem& input, Renderer* renderer = nullptr);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Pixels: the renderer's window when there is an open one, else the set size.
  Vector2 screenSize() const;
  void setScreenSize(Vector2 pixels) { screenSize_ = pixels; }

  // The front-most graphic that catches pointers at the screen point.
  Graphic* raycast(Vector2 screenPoint) const;
  // The button a press at the point would press (interactable or not).
  Button* buttonAt(Vector2 screenPoint) const;

  // Root canvases in drawing order (back to front): those among sprites by
  // sorting layer rank and order, then the overlays by order; canvases with
  // equal keys in the order they were enabled.
  std::vector<Canvas*> canvases() const;

  // Draws every canvas in drawing order, with no world between them (the
  // UI on its own); the renderer's passes draw them around the world.
  void draw(ScreenCanvas& canvas);

  void input(Engine& engine) override;
  void componentEnabled(Component& component) override;
  void componentDisabled(Component& component) override;
  void componentRemoved(Component& component) override;

 private:
  struct Visit {
    Graphic& graphic;
    ScreenRect rect;
    std::optional<ScreenRect> clip;
  };
  using Visitor = std::function<void(const Visit&)>;

  struct Pointer {
    Handle<Button> pressed;
    Handle<ScrollSnapList> list;
    Vector2 pressedAt;
    bool dragging = false;
  };

  void updateCanvases() const;
  void forEachGraphic(const Visitor& visit) const;
  void drawCanvas(Canvas& root, ScreenCanvas& canvas);
  void drawVisit(const Visit& v, ScreenCanvas& canvas) const;
  void collectSortedLayers(std::vector<Renderer::ScreenLayer>& out);
  void drawOverlays(ScreenCanvas& canvas);
  void visitTree(GameObject& object, std::optional<ScreenRect> clip, const Visitor& visit) const;
  void route(const PointerEvent& event);
  void forget(std::int64_t pointerId);

  InputSystem* input_;
  Renderer* renderer_;
  std::shared_ptr<bool> alive_;  // the screen pass checks it: subsystems may die in either order
  Vector2 screenSize_{1080, 1920};
  std::vector<Canvas*> canvases_;  // enabled canvases, in the order they were enabled
  std::vector<Handle<Canvas>> frameSorted_;  // this frame's canvases among sprites, by layer index
  std::map<std::int64_t, Pointer> pointers_;
};

}  // namespace platform
