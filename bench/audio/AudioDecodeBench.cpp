#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioDecoder.h"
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

void BM_DecodeMp3Song(benchmark::State& state) {
  const DemoMp3& song = demoMp3();
  if (song.path().empty()) {
    state.SkipWithError(song.error().c_str());
    return;
  }
  for (auto _ : state) {
    std::string error;
    const platform::AudioClipPtr clip = platform::decodeAudioFile(song.path(), &error);
    if (!clip) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(clip->data().data());
    state.counters["seconds_of_audio"] = clip->length();
  }
}
BENCHMARK(BM_DecodeMp3Song)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
