#include <benchmark/benchmark.h>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kStars = 200;   // a menu's stars and bars, more than it has
constexpr int kCanvases = 4;  // panels between the star depths
constexpr int kImagesPerCanvas = 20;

// The menu's shape: sprites at the stars' orders with canvases between
// them, drawn either among the sprites or all over them (range(0) = 1:
// among). The difference is the cost of the merge and of one screen canvas
// per panel.
void BM_RenderMenuCanvases(benchmark::State& state) {
  const bool among = state.range(0) == 1;
  platform::HeadlessRunner run;
  auto& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  auto& renderer = run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
  run.engine().addSubsystem<platform::UiSystem>(input, &renderer);
  if (!renderer.window().isOpen()) {
    state.SkipWithError(renderer.window().error().c_str());
    return;
  }
  run.registerScene(0, [](platform::Scene&) {});
  run.loadScene(0);
  auto& cameraObject = run.world().createObject("Main Camera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<platform::Camera>();
  const int orders[] = {-3, -1, 1};
  for (int i = 0; i < kStars; ++i) {
    auto& o = run.world().createObject("Star");
    o.transform().setPosition({static_cast<float>(i % 11) * 0.5f - 2.5f, static_cast<float>(i % 19) * 0.5f - 4.5f, 0});
    o.transform().setLocalScale({0.3f, 0.3f, 1});
    o.addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::Star))
        .setSortingOrder(orders[i % 3]);
  }
  for (int c = 0; c < kCanvases; ++c) {
    auto& root = run.world().createObject("Canvas");
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setRenderMode(among ? platform::CanvasRenderMode::AmongSprites : platform::CanvasRenderMode::Overlay);
    canvas.setSortingOrder(c * 2 - 4);
    for (int i = 0; i < kImagesPerCanvas; ++i) {
      auto& image = root.createChild("Image");
      auto& rect = image.addComponent<platform::RectTransform>();
      rect.setAnchoredPosition({static_cast<float>(i * 40 - 400), static_cast<float>(c * 200 - 400)});
      rect.setSizeDelta({120, 60});
      image.addComponent<platform::UiImage>().setColor({1, 1, 1, 0.5f});
    }
  }
  run.run(1);
  for (auto _ : state) renderer.renderFrame(1.0f / 60.0f);
}
BENCHMARK(BM_RenderMenuCanvases)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
