#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Window.h"
#include "platform/runtime/Subsystem.h"

namespace platform {

class Drawable;
class ScreenCanvas;
class TextureCache;

// The rendering subsystem: owns the window and draws every frame from the
// frame loop's render hook, in this order:
//
//   1. clear with the main camera's background colour (black without one)
//   2. the world: the draw list of active, enabled drawables (sprites, trails,
//      particle systems) through the main camera, back to front
//   3. the screen passes, in the order they were added (the user interface)
//   4. the frame is shown and kept for Window::screenshot
//
// Before drawing, every tracked drawable advances by the frame's length
// (trails age their points, particle systems simulate), so a drawable that is
// disabled or on an inactive object stands still.
//
//   auto& renderer = engine.addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
//   renderer.addScreenPass([&](platform::ScreenCanvas& c) { c.fillRect({10, 10, 100, 40}, {1, 0, 0, 1}); });
class Renderer : public Subsystem {
 public:
  using ScreenPass = std::function<void(ScreenCanvas&)>;
  using ScreenPassId = int;

  explicit Renderer(WindowDef def = {});
  ~Renderer() override;

  Window& window() { return window_; }
  const Window& window() const { return window_; }

  ScreenPassId addScreenPass(ScreenPass pass);
  void removeScreenPass(ScreenPassId id);

  // Draws one frame at once with the given frame length (the render hook uses
  // the engine's frame delta). Safe without an open window: drawables still
  // advance and the draw list is still built.
  void renderFrame(float deltaSeconds);

  // The list drawn in the last frame.
  const DrawList& drawList() const { return drawList_; }
  std::size_t trackedCount() const { return drawables_.size(); }
  TextureCache& textures() { return *textures_; }

  // Subsystem hooks.
  void input(Engine& engine) override;
  void render(Engine& engine) override;
  void componentEnabled(Component& component) override;
  void componentDisabled(Component& component) override;
  void componentRemoved(Component& component) override;

 private:
  void track(Drawable& d);
  void untrack(Drawable& d);
  void syncScreenSize();

  struct PassEntry {
    ScreenPassId id;
    ScreenPass pass;
  };

  Window window_;
  std::unique_ptr<TextureCache> textures_;
  std::vector<Drawable*> drawables_;  // not owned: active, enabled drawables in no order
  DrawList drawList_;
  std::vector<PassEntry> passes_;
  ScreenPassId nextPassId_ = 1;
};

}  // namespace platform
