#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "menu/SongLibrary.h"

// The song library filling from a music folder of 10,000 songs in nested
// folders (100 artists, 10 albums each, 10 songs and a cover each), as the
// menu polls it: once per frame. The files are empty: the walk lists names
// and never opens a song. The tree is made once, under the system's
// temporary folder, and warm in the page cache after the first iteration.
//
// Counters, in milliseconds from start(): firstBatchMs, the first searched
// song in the list; listedMs, the walk complete and every song in the list;
// pollMsMax, the main thread's longest poll (its share of a frame); and
// pollMsTotal, all of its polls together.
// Argument: the frame interval in microseconds (0: poll as fast as possible).

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

constexpr int kArtists = 100;
constexpr int kAlbums = 10;
constexpr int kSongs = 10;  // per album: 10,000 in all

const fs::path& library() {
  static const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / "beatclimb-bench-library-10000";
    if (fs::exists(r / ".complete")) return r;
    fs::remove_all(r);
    const char* extensions[] = {".mp3", ".flac", ".ogg", ".wav", ".opus"};
    for (int a = 0; a < kArtists; ++a) {
      for (int b = 0; b < kAlbums; ++b) {
        const fs::path album = r / (std::string("Artist ") + std::to_string(a)) / (std::string("Album ") + std::to_string(b));
        fs::create_directories(album);
        std::ofstream(album / "cover.jpg");
        for (int s = 0; s < kSongs; ++s) {
          std::ofstream(album / (std::string("Track ") + std::to_string(s) + extensions[s % 5]));
        }
      }
    }
    std::ofstream(r / ".complete");
    return r;
  }();
  return root;
}

void BM_SongLibraryFill(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(state.range(0));
  SongLibrarySources sources;
  sources.musicFolders = std::vector<std::string>{library().string()};
  sources.alwaysListed = {"/demo/Demo Song.ogg"};
  double firstBatch = 0, listed = 0, pollMax = 0, pollTotal = 0, songs = 0;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    SongLibrary lib(sources);
    lib.start();
    double first = -1, longestPoll = 0, allPolls = 0;
    while (!lib.complete()) {
      const Clock::time_point pollStart = Clock::now();
      lib.poll();
      const Clock::time_point pollEnd = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(pollEnd - pollStart).count();
      longestPoll = std::max(longestPoll, ms);
      allPolls += ms;
      if (first < 0 && lib.size() > 1) first = std::chrono::duration<double, std::milli>(pollEnd - begin).count();
      std::this_thread::sleep_for(frame.count() > 0 ? frame : std::chrono::microseconds(100));
    }
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    state.SetIterationTime(total / 1000.0);
    firstBatch += first;
    listed += total;
    pollMax = std::max(pollMax, longestPoll);
    pollTotal += allPolls;
    songs = static_cast<double>(lib.size());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["firstBatchMs"] = firstBatch / n;
  state.counters["listedMs"] = listed / n;
  state.counters["pollMsMax"] = pollMax;
  state.counters["pollMsTotal"] = pollTotal / n;
  state.counters["songs"] = songs;
}
BENCHMARK(BM_SongLibraryFill)->Arg(0)->Arg(16667)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace beatclimb
