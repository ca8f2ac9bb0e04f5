#pragma once

#include <cstddef>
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
//      particle systems) through the main camera, back to front, with the
//      sorted screen layers merged in by sorting layer and order
//   3. the screen passes, in the order they were added (the overlay UI)
//   4. the frame is shown and kept for Window::screenshot
//
// Sorted screen layers are how screen-space drawing sits among world
// sprites (a menu whose background stars pass in front of one panel and
// behind another): each frame a sorted pass lists its layers with a sorting
// layer rank and order, and each layer is drawn right after the world
// drawables that sort before it or equal to it. On a tie the layer wins, so
// a panel at order 0 covers the sprites at order 0 as an overlay would.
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

  // One screen layer to draw among the world's drawables this frame; index
  // is the pass's own number for it, handed back to its draw function.
  struct ScreenLayer {
    int layerRank;  // SortingLayers::rank
    int order;
    std::size_t index;
  };
  using LayerCollector = std::function<void(std::vector<ScreenLayer>&)>;
  using LayerDrawer = std::function<void(std::size_t index, ScreenCanvas&)>;

  explicit Renderer(WindowDef def = {});
  ~Renderer() override;

  Window& window() { return window_; }
  const Window& window() const { return window_; }

  ScreenPassId addScreenPass(ScreenPass pass);
  // collect appends this frame's layers (in any order); draw draws one of
  // them. Both run inside renderFrame, collect once before anything is drawn.
  ScreenPassId addSortedScreenPass(LayerCollector collect, LayerDrawer draw);
  // Removes a pass of either kind.
  void removeScreenPass(ScreenPassId id);

  // Off, the render hook neither advances the drawables nor draws: the
  // window keeps its last frame. For headless runs that want no pictures, or
  // only some (a screenshot at a given time); the cameras still follow the
  // window's size. On by default.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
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
  void collectSortedLayers();

  struct PassEntry {
    ScreenPassId id;
    ScreenPass pass;
  };
  struct SortedPassEntry {
    ScreenPassId id;
    LayerCollector collect;
    LayerDrawer draw;
  };
  // A collected layer with the pass it came from (a copy of its entry, so a
  // pass removed while drawing still finishes the frame).
  struct PendingLayer {
    ScreenLayer layer;
    std::size_t pass;
  };
  void drawSortedLayer(const PendingLayer& pending);

  Window window_;
  std::unique_ptr<TextureCache> textures_;
  std::vector<Drawable*> drawables_;  // not owned: active, enabled drawables in no order
  DrawList drawList_;
  bool drawing_ = true;
  std::vector<PassEntry> passes_;
  std::vector<SortedPassEntry> sortedPasses_;
  std::vector<SortedPassEntry> framePasses_;  // sortedPasses_ as the frame began
  std::vector<PendingLayer> layers_;           // this frame's, in drawing order
  std::vector<ScreenLayer> collected_;         // scratch for one pass's collect
  ScreenPassId nextPassId_ = 1;
};

}  // namespace platform
