#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Subsystem.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kBehaviours = 500;

// Stands in for the renderer's sprite until the renderer exists.
class SpriteStub : public platform::Component {
 public:
  int sortingLayer = 0;
  int order = 0;
};

// The placeholder draw list: collects sprites as they come and go, and every
// frame lists the visible ones back to front, as the renderer will.
class DrawListStub : public platform::Subsystem {
 public:
  void componentAdded(platform::Component& c) override {
    if (auto* s = dynamic_cast<SpriteStub*>(&c)) sprites_.push_back(s);
  }
  void componentRemoved(platform::Component& c) override { std::erase(sprites_, &c); }
  void render(platform::Engine&) override {
    list_.clear();
    for (SpriteStub* s : sprites_)
      if (s->isActiveAndEnabled()) list_.push_back({s->sortingLayer, s->order, s->transform().position().y, s});
    std::stable_sort(list_.begin(), list_.end(), [](const Entry& a, const Entry& b) {
      return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    benchmark::DoNotOptimize(list_.data());
  }

 private:
  struct Entry {
    int layer;
    int order;
    float y;
    SpriteStub* sprite;
  };
  std::vector<SpriteStub*> sprites_;
  std::vector<Entry> list_;
};

// A little per-frame and per-step work, like the game's pulsing cubes.
class Pulse : public platform::Behaviour {
 protected:
  void update() override {
    phase_ += time().deltaTime();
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
  run.engine().addSubsystem<DrawListStub>();
  run.registerScene(2, [](platform::Scene& scene) {
    platform::GameObject* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
      // Groups of ten under a parent, as the level's pools are.
      platform::GameObject& o = scene.createObject("piece", i % 10 == 0 ? nullptr : parent);
      if (i % 10 == 0) parent = &o;
      auto& sprite = o.addComponent<SpriteStub>();
      sprite.sortingLayer = i % 6 - 4;
      sprite.order = (i * 7919) % 100;
      if (i % (kObjects / kBehaviours) == 0) o.addComponent<Pulse>();
    }
  });
  run.loadScene(2);
  run.run(2);

  std::vector<double> frameMs;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    run.engine().step();
    const auto end = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
  }
  std::sort(frameMs.begin(), frameMs.end());
  const std::size_t p99 = std::min(frameMs.size() - 1, frameMs.size() * 99 / 100);
  state.counters["p99_ms"] = frameMs.empty() ? 0 : frameMs[p99];
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
