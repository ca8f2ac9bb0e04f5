#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/render/detail/TriangleBatch.h"
#include "platform/render/detail/WorldCanvas.h"
#include "platform/runtime/Engine.h"

namespace platform {

namespace {
bool sortsBefore(const Renderer::ScreenLayer& layer, const DrawList::Entry& e) {
  return layer.layerRank < e.layerRank || (layer.layerRank == e.layerRank && layer.order < e.order);
}
}  // namespace

Renderer::Renderer(WindowDef def)
    : window_(std::move(def)), textures_(std::make_unique<TextureCache>(window_.rendererLink())) {
  syncScreenSize();
}

Renderer::~Renderer() {
  // The drawables may outlive us (an engine tears subsystems down after its
  // objects, but a renderer can be removed on its own): forget them.
  drawList_.clear();
  drawables_.clear();
}

Renderer::ScreenPassId Renderer::addScreenPass(ScreenPass pass) {
  ScreenPassId id = nextPassId_++;
  passes_.push_back({id, std::move(pass)});
  return id;
}

Renderer::ScreenPassId Renderer::addSortedScreenPass(LayerCollector collect, LayerDrawer draw) {
  ScreenPassId id = nextPassId_++;
  sortedPasses_.push_back({id, std::move(collect), std::move(draw)});
  return id;
}

void Renderer::removeScreenPass(ScreenPassId id) {
  std::erase_if(passes_, [id](const PassEntry& e) { return e.id == id; });
  std::erase_if(sortedPasses_, [id](const SortedPassEntry& e) { return e.id == id; });
}

void Renderer::collectSortedLayers() {
  layers_.clear();
  framePasses_.clear();
  if (sortedPasses_.empty()) return;
  framePasses_ = sortedPasses_;
  for (std::size_t p = 0; p < framePasses_.size(); ++p) {
    collected_.clear();
    framePasses_[p].collect(collected_);
    for (const ScreenLayer& layer : collected_) layers_.push_back({layer, p});
  }
  // Passes in the order they were added, then their own numbering, break
  // ties, so the order is total and the same every frame.
  std::sort(layers_.begin(), layers_.end(), [](const PendingLayer& a, const PendingLayer& b) {
    if (a.layer.layerRank != b.layer.layerRank) return a.layer.layerRank < b.layer.layerRank;
    if (a.layer.order != b.layer.order) return a.layer.order < b.layer.order;
    if (a.pass != b.pass) return a.pass < b.pass;
    return a.layer.index < b.layer.index;
  });
}

void Renderer::drawSortedLayer(const PendingLayer& pending) {
  ScreenCanvas canvas(window_.rendererLink(), *textures_, window_.width(), window_.height());
  framePasses_[pending.pass].draw(pending.layer.index, canvas);
}

void Renderer::syncScreenSize() {
  if (window_.isOpen()) Camera::setScreenSizeForAll(window_.width(), window_.height());
}

void Renderer::input(Engine&) {
  // Game code converts touches through the camera during the frame, before
  // render: the camera must already know a size the user just changed.
  if (window_.refreshSize()) syncScreenSize();
}

void Renderer::render(Engine& engine) {
  if (!drawing_) {
    syncScreenSize();
    return;
  }
  renderFrame(engine.time().frameDeltaTime());
}

void Renderer::renderFrame(float deltaSeconds) {
  // Advancing may not change the set of drawables (it touches no objects), so
  // iterating the tracked list directly is safe.
  for (Drawable* d : drawables_) d->advance(deltaSeconds);
  drawList_.build(drawables_);

  if (!window_.isOpen()) return;
  window_.beginFrame();
  syncScreenSize();
  SDL_Renderer* r = window_.sdlRenderer();

  const Camera* camera = Camera::main();
  SDL_Color bg = TriangleBatch::toSdl(camera ? camera->backgroundColor() : Color::black());
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);

  collectSortedLayers();
  std::size_t next = 0;  // the next sorted layer to draw
  if (camera) {
    WorldCanvas canvas(r, textures_.get(), *camera);
    for (const DrawList::Entry& e : drawList_.entries()) {
      // Layers that sort strictly before this drawable go first; on a tie
      // the drawable is drawn first and the layer covers it.
      while (next < layers_.size() && sortsBefore(layers_[next].layer, e)) drawSortedLayer(layers_[next++]);
      e.drawable->draw(canvas);
    }
  }
  while (next < layers_.size()) drawSortedLayer(layers_[next++]);

  // A pass may add or remove passes; run those present when the frame began.
  std::vector<ScreenPass> passes;
  passes.reserve(passes_.size());
  for (const PassEntry& e : passes_) passes.push_back(e.pass);
  for (const ScreenPass& pass : passes) {
    ScreenCanvas canvas(window_.rendererLink(), *textures_, window_.width(), window_.height());
    pass(canvas);
  }
  window_.endFrame();
}

void Renderer::track(Drawable& d) {
  if (std::find(drawables_.begin(), drawables_.end(), &d) == drawables_.end()) drawables_.push_back(&d);
}

void Renderer::untrack(Drawable& d) {
  auto it = std::find(drawables_.begin(), drawables_.end(), &d);
  if (it == drawables_.end()) return;
  // Order is irrelevant here (the draw list sorts), so swap-remove.
  *it = drawables_.back();
  drawables_.pop_back();
}

void Renderer::componentEnabled(Component& c) {
  if (auto* d = dynamic_cast<Drawable*>(&c)) track(*d);
}

void Renderer::componentDisabled(Component& c) {
  if (auto* d = dynamic_cast<Drawable*>(&c)) untrack(*d);
}

void Renderer::componentRemoved(Component& c) {
  if (auto* d = dynamic_cast<Drawable*>(&c)) untrack(*d);
}

}  // namespace platform
