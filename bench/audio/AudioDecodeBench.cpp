#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/DecodeOptions.h"
#include "synth/SynthCommand.h"

namespace {

// A full-length demo song (210 s, 44.1 kHz stereo), encoded once per process
// and removed at exit.
class DemoMp3 {
 public:
  DemoMp3() {
    path_ =
        (std::filesystem::temp_directory_path() / ("beatclimb-bench-" + std::to_string(::getpid()) + ".mp3")).string();
    if (!beatclimb::synth::writeSynthSong(path_, 210, 1, &error_)) path_.clear();
  }
  ~DemoMp3() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
  }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

const DemoMp3& demoMp3() {
  static const DemoMp3 song;
  return song;
}

// Arg: the threads the decoder may use; 1 is the sequential pass, 0 lets it
// ask the hardware as the game does.
void BM_DecodeMp3Song(benchmark::State& state) {
  const DemoMp3& song = demoMp3();
  if (song.path().empty()) {
    state.SkipWithError(song.error().c_str());
    return;
  }
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    std::string error;
    int segments = 0;
    const platform::AudioClipPtr clip =
        platform::decodeAudioFile(song.path(), &error, std::stop_token{}, platform::DecodeOptions{threads, &segments});
    if (!clip) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(clip->data().data());
    state.counters["seconds_of_audio"] = clip->length();
    state.counters["segments"] = segments;
  }
}
BENCHMARK(BM_DecodeMp3Song)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
