/*
 * Times a whole engine frame over a scene of 2000 sprites, some scripted and some falling, without
 * drawing any pixels. Loading the scene creates the objects, and a subsystem collects their
 * drawables; each engine step then runs the scripts, physics and draw-list building together.
 * Besides the benchmark's average, each step is timed on its own so that slow frames show up as a
 * 99th percentile.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Subsystem.h"

namespace {

// The scene picks objects by the strides 2000 / 500 = 4, so both smaller counts must divide this
// one evenly to come out exact.
constexpr int kObjects = 2000;
constexpr int kBehaviours = 500;
constexpr int kBodies = 500;

// The renderer's own per-frame work short of drawing pixels: it keeps the
// drawables as they come and go, advances them and builds the sorted draw
// list. Drawing itself is measured by the render benchmarks.
class DrawListBuilder : public platform::Subsystem {
 public:
  void componentAdded(platform::Component& c) override {
    if (auto* d = dynamic_cast<platform::Drawable*>(&c)) drawables_.push_back(d);
  }
  // The pointer compares equal only to a listed drawable, so removing another kind of component
  // changes nothing. Without this the next render would use a dangling pointer.
  void componentRemoved(platform::Component& c) override { std::erase(drawables_, &c); }
  void render(platform::Engine& engine) override {
    // Advance comes first so that the list is built from this frame's state.
    for (platform::Drawable* d : drawables_) d->advance(static_cast<float>(engine.time().deltaTime()));
    list_.build(drawables_);
    benchmark::DoNotOptimize(list_.entries().data());
  }
  std::size_t listed() const { return list_.size(); }

 private:
  std::vector<platform::Drawable*> drawables_;
  platform::DrawList list_;
};

// A little per-frame and per-step work, like the game's pulsing cubes.
class Pulse : public platform::Behaviour {
 protected:
  void update() override {
    phase_ += time().deltaTime();
    // The width swings between 0.9 and 1.1, one cycle per 2 * pi seconds of game time.
    transform().setLocalScale({1 + 0.1f * std::sin(phase_), 1, 0});
  }
  void fixedUpdate() override {
    const platform::Vector3 p = transform().localPosition();
    transform().setLocalPosition({p.x, p.y + 0.01f, 0});
  }

 private:
  float phase_ = 0;
};

void BM_RuntimeFrame(benchmark::State& state) {
  platform::HeadlessRunner run(0.02);  // one fixed step per frame
  run.engine().addSubsystem<platform::PhysicsWorld2D>();
  // Added before the scene loads, so that it is told of the sprites as they are created.
  auto& drawList = run.engine().addSubsystem<DrawListBuilder>();
  run.registerScene(2, [](platform::Scene& scene) {
    platform::GameObject& floor = scene.createObject("floor");
    floor.transform().setPosition({0, -1, 0});
    floor.addComponent<platform::Rigidbody2D>().setBodyType(platform::RigidbodyType2D::Static);
    floor.addComponent<platform::BoxCollider2D>(platform::Vector2{400, 1});
    platform::GameObject* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
      // Groups of ten under a parent, as the level's pools are.
      const bool root = i % 10 == 0;
      platform::GameObject& o = scene.createObject("piece", root ? nullptr : parent);
      if (root) parent = &o;
      auto& sprite = o.addComponent<platform::SpriteRenderer>();
      static const char* const kLayers[] = {"star_bc", "star_md", "visualizer", "Default", "front"};
      sprite.setSortingLayerName(kLayers[i % 5]);
      // 7919 leaves 19 modulo 100, which shares no factor with 100, so consecutive objects get
      // scattered orders (0, 19, 38, 57) and all 100 occur before one repeats. The sort thus gets
      // unsorted input with many ties.
      sprite.setSortingOrder((i * 7919) % 100);
      // Remainder 0 here and 2 below, so no object has both a script and a body that would move
      // it.
      if (i % (kObjects / kBehaviours) == 0) o.addComponent<Pulse>();
      // Every fourth object falls, as loose pieces of a level do: 500 bodies.
      if (i % (kObjects / kBodies) == 2) {
        // Detached so that physics alone moves it, not a parent that may itself pulse or fall.
        o.setParent(nullptr);
        // Rows of 50, 8 units apart, from x = -196 to 196 and y = 1 to 10, all above the 400-wide
        // floor. Object 206 lands at x = -188, y = 2.
        o.transform().setPosition({static_cast<float>(i % 200) * 2.0f - 200.0f, 1.0f + static_cast<float>(i / 200), 0});
        o.addComponent<platform::Rigidbody2D>();
        o.addComponent<platform::BoxCollider2D>(platform::Vector2{1, 1});
      }
    }
  });
  run.loadScene(2);
  // Two untimed frames keep first-frame work out of the samples.
  run.run(2);

  std::vector<double> frameMs;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    run.engine().step();
    const auto end = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
  }
  std::sort(frameMs.begin(), frameMs.end());
  // With 1000 samples this is index 990. With none, size() - 1 wraps to a huge value and the
  // minimum is 0; the check below then avoids the access.
  const std::size_t p99 = std::min(frameMs.size() - 1, frameMs.size() * 99 / 100);
  state.counters["p99_ms"] = frameMs.empty() ? 0 : frameMs[p99];
  state.counters["drawn"] = static_cast<double>(drawList.listed());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
