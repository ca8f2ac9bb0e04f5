// beatclimb-cache-read: how long a fresh process takes to read a song's
// cache, as the loading screen and the live bands read it. Benchmarks in one
// process measure warm memory; a player starts the game cold, where the page
// faults of every new buffer are a large part of the cost. So every run is a
// new process (this program started again with --once), and the medians of
// the runs are printed.
//
// Two ways are timed, alternating run by run: the plain read (loadLevel,
// then getCurrentSpectrumData) and the loading screen's (loadUsableLevel,
// which checks the cache against the song and its record first, then the
// spectrum); their difference is what the checks cost.
//
//   beatclimb-cache-read [--runs N] --data DIR SONGFILE

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "storage/FileHandler.h"
#include "storage/SongKey.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// One read, in this process: level first, then the spectrum, as the game
// reads them. Prints "level_ms spectrum_ms faults".
int once(const std::string& song, bool checked) {
  using namespace beatclimb;
  References::currentSong = SongKey::baseName(song);
  const long faults = minorFaults();
  const auto start = Clock::now();
  SongCacheStatus status;
  const auto level = checked ? FileHandler::loadUsableLevel(song, nullptr, status) : FileHandler::loadLevel();
  const double levelMs = msSince(start);
  const auto spectrumStart = Clock::now();
  const auto spectrum = FileHandler::getCurrentSpectrumData();
  const double spectrumMs = msSince(spectrumStart);
  if (!level || !spectrum) {
    std::fprintf(stderr, "beatclimb-cache-read: %s: no usable cache%s%s\n", song.c_str(),
                 status.reason.empty() ? "" : ": ", status.reason.c_str());
    return 1;
  }
  std::printf("%.3f %.3f %ld\n", levelMs, spectrumMs, minorFaults() - faults);
  return 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  const char* single = nullptr;
  std::string data;
  std::string song;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--once" || a == "--once-checked") {
      single = argv[i];
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else {
      song = a;
    }
  }
  if (data.empty() || song.empty()) {
    std::fprintf(stderr, "usage: beatclimb-cache-read [--runs N] --data DIR SONGFILE\n");
    return 2;
  }
  platform::DataPath::setPersistentDataPath(data);
  if (single) return once(song, std::string(single) == "--once-checked");

  struct Series {
    std::vector<double> level, spectrum, total, faults;
  } series[2];
  for (int r = 0; r < 2 * runs; ++r) {
    Series& s = series[r % 2];
    int out[2];
    if (pipe(out) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {"/proc/self/exe", r % 2 ? "--once-checked" : "--once", "--data", data, song};
    std::vector<char*> cargs;
    for (std::string& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char line[256] = {};
    const ssize_t n = spawned == 0 ? read(out[0], line, sizeof line - 1) : -1;
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    double l = 0, sp = 0;
    long f = 0;
    const bool ran = n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ran || std::sscanf(line, "%lf %lf %ld", &l, &sp, &f) != 3) {
      std::fprintf(stderr, "beatclimb-cache-read: run %d failed\n", r + 1);
      return 1;
    }
    s.level.push_back(l);
    s.spectrum.push_back(sp);
    s.total.push_back(l + sp);
    s.faults.push_back(static_cast<double>(f));
  }
  const char* names[2] = {"read", "checked read"};
  for (int k = 0; k < 2; ++k) {
    const Series& s = series[k];
    std::printf("%-12s medians of %d runs: level %.2f ms, spectrum %.2f ms, total %.2f ms, %.0f minor page faults\n",
                names[k], runs, median(s.level), median(s.spectrum), median(s.total), median(s.faults));
  }
  return 0;
}
