#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/sound/AudioMixer.h"
#include "platform/sound/NullAudioOutput.h"

namespace {

// One device block (1024 frames, about 23 ms at 44.1 kHz) of a stereo song at
// another rate, so the resampling path is the one measured. The callback has
// the whole block's time to spare; this should take a tiny fraction of it.
void BM_MixDeviceBlock(benchmark::State& state) {
  platform::AudioMixer mixer{48000};
  platform::AudioSource source;
  mixer.attach(source);
  source.setClip(std::make_shared<platform::AudioClip>("song", 2, 44100, std::vector<float>(44100 * 2 * 60, 0.25f)));
  std::vector<float> block(1024 * platform::AudioMixer::kChannels);
  source.play();
  for (auto _ : state) {
    if (!source.isPlaying()) source.play();
    mixer.mix(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixDeviceBlock);

// The live spectrum is asked for on every fixed step (50 times a second).
void BM_LiveSpectrum(benchmark::State& state) {
  platform::NullAudioOutput output;
  platform::AudioSource source;
  output.attach(source);
  std::vector<float> tone(44100);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 100) < 50 ? 0.5f : -0.5f;
  source.setClip(std::make_shared<platform::AudioClip>("tone", 1, 44100, std::move(tone)));
  source.play();
  output.advance(0.05);
  std::vector<float> bins(512);
  for (auto _ : state) {
    output.getSpectrumData(bins, 0);
    benchmark::DoNotOptimize(bins.data());
  }
}
BENCHMARK(BM_LiveSpectrum);

}  // namespace
