#include <benchmark/benchmark.h>

#include <memory>

#include "storage/LevelDataFormat.h"
#include "storage/SpectrumDataFormat.h"

// Save files of a four-minute song, encoded and decoded in memory (the disk
// is not what is measured). The target is a tenth of what .NET's
// BinaryFormatter takes for the same graphs; the C# peer times that side:
//   mono beatclimb.exe bench 9000 10000 240 20   (tests/storage/peer/Peer.cs)
// with the same sizes and the same per-sub-level contents as here.

namespace beatclimb {
namespace {

constexpr int kFrames = 9000;      // spectrum frames of 1024 samples at 44.1 kHz, about 209 s
constexpr int kFluxRecords = 10000;
constexpr int kSubLevels = 240;    // one per second

const SpectrumList& spectrum() {
  static const SpectrumList frames = [] {
    SpectrumList s;
    for (int f = 0; f < kFrames; ++f) {
      std::vector<float> frame(kSpectrumBins);
      for (int k = 0; k < kSpectrumBins; ++k) frame[k] = (f + k) * 0.001f;
      s.push_back(std::move(frame));
    }
    return s;
  }();
  return frames;
}

const Level& level() {
  static const Level l = [] {
    Level level;
    level.levelSize = 2520;
    for (int i = 0; i < kFluxRecords; ++i) {
      SpectralFluxInfo f(i * 0.0232f);
      for (int b = 0; b < SpectralFluxInfo::kBands; ++b) {
        f.spectralFlux[b] = i * 0.5f + b;
        f.isPeak[b] = (i + b) % 7 == 0;
      }
      level.spectralFluxSamples.push_back(f);
    }
    for (int s = 0; s < kSubLevels; ++s) {
      SubLevel sub(2.0f);
      for (int o = 0; o < 4; ++o) sub.loadableObstacles.emplace_back(o * 2.5f, 1 + o % 3, 2.0f);
      for (int k = 0; k < 4; ++k) sub.loadableScores.emplace_back(2.0f, k * 2.5f, k % 2 == 0, false);
      for (int p = 0; p < 3; ++p) sub.loadablePads.emplace_back(1.0f, p * 3.0f, static_cast<PadDirection>(p % 5), p, 0);
      level.subLevels.push_back(sub);
    }
    return level;
  }();
  return l;
}

void BM_SpectrumWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SpectrumDataFormat::encode(&spectrum()));
}
BENCHMARK(BM_SpectrumWrite)->Unit(benchmark::kMillisecond);

void BM_SpectrumRead(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = SpectrumDataFormat::encode(&spectrum());
  for (auto _ : state) {
    auto d = SpectrumDataFormat::decode(bytes);
    if (!d) state.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SpectrumRead)->Unit(benchmark::kMillisecond);

// As the game reads it: the frames viewed where they lie in the file's bytes.
void BM_SpectrumReadInPlace(benchmark::State& state) {
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(SpectrumDataFormat::encode(&spectrum()));
  for (auto _ : state) {
    auto d = SpectrumDataFormat::decodeInPlace(*bytes, bytes);
    if (!d) state.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}
BENCHMARK(BM_SpectrumReadInPlace)->Unit(benchmark::kMillisecond);

void BM_LevelWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LevelDataFormat::encode(LevelDataView(level())));
}
BENCHMARK(BM_LevelWrite)->Unit(benchmark::kMillisecond);

void BM_LevelRead(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = LevelDataFormat::encode(LevelDataView(level()));
  for (auto _ : state) {
    auto d = LevelDataFormat::decode(bytes);
    if (!d) state.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_LevelRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beatclimb
