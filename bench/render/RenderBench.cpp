#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

constexpr int kSprites = 2000;  // a busy game frame: course pieces, bars, stars, gems

// Sprites spread over the visible area and over the game's layers and
// orders, as the game scene mixes them.
std::vector<platform::Drawable*> fillScene(platform::HeadlessRunner& run) {
  const char* layers[] = {"star_bc", "star_md", "visualizer", "Default", "front"};
  const platform::SpriteShape shapes[] = {platform::SpriteShape::Box, platform::SpriteShape::Circle,
                                          platform::SpriteShape::Star, platform::SpriteShape::Diamond};
  auto& cameraObject = run.world().createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<platform::Camera>();

  std::vector<platform::Drawable*> drawables;
  for (int i = 0; i < kSprites; ++i) {
    auto& object = run.world().createObject("Sprite");
    object.transform().setPosition({static_cast<float>(i % 11) * 0.5f - 2.5f, static_cast<float>(i % 19) * 0.5f - 4.5f, 0});
    object.transform().setLocalScale({0.3f, 0.3f, 1});
    object.transform().setRotation(static_cast<float>(i * 7 % 360));
    auto& sprite = object.addComponent<platform::SpriteRenderer>(platform::Sprite::shape(shapes[i % 4]),
                                                                 platform::Color{1, 0.5f, 0.25f, 0.8f});
    sprite.setSortingLayerName(layers[(i * 3) % 5]);
    sprite.setSortingOrder((i * 13) % 9 - 4);
    drawables.push_back(&sprite);
  }
  return drawables;
}

void BM_RenderBuildDrawList(benchmark::State& state) {
  platform::HeadlessRunner run;
  std::vector<platform::Drawable*> drawables = fillScene(run);
  platform::DrawList list;
  for (auto _ : state) {
    list.build(drawables);
    benchmark::DoNotOptimize(list.entries().data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RenderBuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame on the headless software renderer: advance, sort, clear,
// 2,000 rotated tinted quads, present. Measured apart from the runtime's own
// frame work because its cost is the rasteriser's, not ours.
void BM_RenderFrameHeadless(benchmark::State& state) {
  platform::HeadlessRunner run;
  auto& renderer = run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
  fillScene(run);
  if (!renderer.window().isOpen()) {
    state.SkipWithError(renderer.window().error().c_str());
    return;
  }
  for (auto _ : state) renderer.renderFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RenderFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
