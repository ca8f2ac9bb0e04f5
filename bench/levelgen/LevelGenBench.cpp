// The generator runs synchronously inside one frame of the loading screen, so
// all four passes over a whole song must stay linear in the frame count.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/Level.h"
#include "levelgen/LevelGen.h"
#include "pipeline/References.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

using beatclimb::SpectralFluxInfo;

constexpr int kFramesPerSecond = 43;  // 44.1 kHz over 1024-sample frames

// Roughly what the detector finds in pop music: a band peak every ten frames
// or so, bass fills that make launch groups, a quiet break now and then.
std::vector<SpectralFluxInfo> beatList(int seconds) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<SpectralFluxInfo> frames(static_cast<std::size_t>(seconds * kFramesPerSecond));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int second = static_cast<int>(i) / kFramesPerSecond;
    const bool quiet = second % 25 >= 20;
    for (float& t : frames[i].threshold) t = (quiet ? 0.05f : 0.6f) * unit(rng);
    if (quiet) continue;
    for (bool& peak : frames[i].isPeak) peak = unit(rng) < 0.1f;
    if (second % 4 == 0 && i % 8 == 0) frames[i].isPeak[1] = true;
  }
  return frames;
}

void BM_AllPasses(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  platform::AudioSource source;
  // 100 Hz keeps a four-minute clip small; only its length is read.
  source.setClip(std::make_shared<platform::AudioClip>("bench", 1, 100,
                                                       std::vector<float>(static_cast<std::size_t>(seconds) * 100)));
  platform::AudioSource* const previous = beatclimb::References::src;
  beatclimb::References::src = &source;
  const std::vector<SpectralFluxInfo> frames = beatList(seconds);

  for (auto _ : state) {
    beatclimb::Level level;
    beatclimb::LevelGen gen(0, level);
    level.spectralFluxSamples = frames;
    level.levelSize = gen.getLevelSize();
    gen.generateObstacles(source);
    gen.smoothLevel();
    gen.smoothLevitation();
    gen.generateLaunchPads();
    benchmark::DoNotOptimize(level.subLevels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
  beatclimb::References::src = previous;
}

// 232 s is about 10,000 frames, a four-minute song; the longer ones show linearity.
BENCHMARK(BM_AllPasses)->Arg(232)->Arg(464)->Arg(928)->Unit(benchmark::kMillisecond);

}  // namespace
