/*
 * Checks that sorted screen passes are interleaved with world drawables by layer and order, while
 * a plain screen pass draws after them all. World markers and pass callbacks append one character
 * each to a shared log when drawn, so a rendered frame leaves its draw order behind as a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

TEST(RendererSortedPassTest, LayersOfSeveralPassesMergeWithTheWorldInOneOrder) {
  platform::HeadlessRunner run;
  auto& renderer = run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
  ASSERT_TRUE(renderer.window().isOpen()) << renderer.window().error();
  run.registerScene(0, [](platform::Scene&) {});
  run.loadScene(0);
  auto& cameraObject = run.world().createObject("Main Camera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<platform::Camera>();

  // Every draw appends to one log, so the order is visible without pixels.
  std::string log;
  struct Marker : platform::SpriteRenderer {
    // A pointer, since draw is const and yet has to append to the shared log.
    std::string* log;
    char name;
    Marker(std::string* l, char n) : log(l), name(n) {}
    void draw(platform::WorldCanvas&) const override { *log += name; }
  };
  run.world().createObject("a").addComponent<Marker>(&log, 'a').setSortingOrder(-1);
  run.world().createObject("b").addComponent<Marker>(&log, 'b').setSortingOrder(1);
  // Builds a callback that offers one entry on the Default layer at the given order, the layer the
  // markers sort in too.
  auto collect = [](int order) {
    return [order](std::vector<platform::Renderer::ScreenLayer>& out) {
      out.push_back({platform::SortingLayers::rank("Default"), order, 0});
    };
  };
  auto draw = [&log](char name) { return [&log, name](std::size_t, platform::ScreenCanvas&) { log += name; }; };
  renderer.addSortedScreenPass(collect(1), draw('Y'));  // ties with b: drawn after it
  const auto removed = renderer.addSortedScreenPass(collect(0), draw('Z'));
  renderer.addSortedScreenPass(collect(-1), draw('X'));
  renderer.addScreenPass([&log](platform::ScreenCanvas&) { log += '!'; });

  renderer.renderFrame(0.02f);
  // By order: a and X at -1, Z at 0, b and Y at 1. In both ties the world drawable goes first, and
  // the plain pass closes the frame.
  EXPECT_EQ(log, "aXZbY!");
  log.clear();
  // The value returned when the pass was added identifies it, so only Z drops out and the others
  // keep their places.
  renderer.removeScreenPass(removed);
  renderer.renderFrame(0.02f);
  EXPECT_EQ(log, "aXbY!");
}

}  // namespace
