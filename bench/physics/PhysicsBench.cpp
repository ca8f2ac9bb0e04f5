#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

namespace {

constexpr int kBodies = 500;
// Long enough to cover the drop, the landing and most of the settling; a
// pile that has gone to sleep costs little and would flatter the number.
constexpr int kStepsPerPile = 150;

// 500 boxes in 20 columns dropped between two walls onto a floor.
std::unique_ptr<platform::HeadlessRunner> makePile() {
  auto run = std::make_unique<platform::HeadlessRunner>(0.02);
  run->engine().addSubsystem<platform::PhysicsWorld2D>();
  platform::World& world = run->world();
  auto wall = [&world](platform::Vector2 at, platform::Vector2 size) {
    platform::GameObject& o = world.createObject("Wall");
    o.transform().setPosition(at);
    o.addComponent<platform::BoxCollider2D>(size);
  };
  wall({0, -0.5f}, {30, 1});
  wall({-13, 20}, {1, 40});
  wall({13, 20}, {1, 40});
  for (int i = 0; i < kBodies; ++i) {
    platform::GameObject& o = world.createObject("Box");
    o.transform().setPosition({-11.4f + 1.2f * static_cast<float>(i % 20), 1 + 1.1f * static_cast<float>(i / 20)});
    o.addComponent<platform::BoxCollider2D>(platform::Vector2{0.9f, 0.9f});
    o.addComponent<platform::Rigidbody2D>();
  }
  return run;
}

// One frame of exactly one fixed step: sync, Box2D step, write-back, contacts.
void BM_Physics500BodiesSettlingPerFixedStep(benchmark::State& state) {
  std::unique_ptr<platform::HeadlessRunner> run = makePile();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kStepsPerPile) {
      state.PauseTiming();
      run.reset();
      run = makePile();
      steps = 0;
      state.ResumeTiming();
    }
    run->run(1);
    ++steps;
  }
  state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_Physics500BodiesSettlingPerFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
