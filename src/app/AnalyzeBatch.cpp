#include "app/AnalyzeBatch.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "app/DisplayText.h"
#include "app/JsonObjectWriter.h"
#include "app/ProgressDisplay.h"
#include "menu/searchm.h"
#include "platform/core/SystemInfo.h"
#include "platform/services/ChildProcess.h"
#include "storage/FileHandler.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

std::string absoluteNormal(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(path, ec);
  return (ec ? fs::path(path) : p).lexically_normal().string();
}

struct Running {
  platform::ChildProcess child;
  std::string file;
};

struct Tally {
  int done = 0;
  int failed = 0;
  int skipped = 0;
  int left = 0;

  std::string line(int running) const {
    return "analyze: " + std::to_string(done) + " done, " + std::to_string(failed) + " failed, " +
           std::to_string(skipped) + " skipped, " + std::to_string(left) + " left (" + std::to_string(running) +
           " running)";
  }
};

void writeLines(std::ostream& to, const std::string& text) {
  if (text.empty()) return;
  to << text;
  if (text.back() != '\n') to << '\n';
  to << std::flush;
}

// What the parent adds when a child ended without saying why itself.
std::string endedBadly(const platform::ChildExit& exit) {
  if (exit.exited) return "the analysis ended with " + exit.text();
  std::string text = "the analysis was ended by " + exit.text();
  if (exit.signal == SIGKILL) text += ", as the system ends a process that runs out of memory";
  return text;
}

}  // namespace

std::vector<BatchSong> AnalyzeBatch::songsOf(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<BatchSong> songs;
  std::unordered_set<std::string> listed;
  for (const std::string& arg : args) {
    std::error_code ec;
    if (!fs::is_directory(arg, ec)) {
      if (listed.insert(absoluteNormal(arg)).second) songs.push_back({arg, false});
      continue;
    }
    const std::vector<std::string> found =
        searchm::searchDirectories(absoluteNormal(arg), searchm::kDesktopSongPattern);
    if (found.empty()) err << "beatclimb: " << displayText(arg) << ": no songs in this folder\n";
    for (const std::string& song : found) {
      if (listed.insert(song).second) songs.push_back({song, true});
    }
  }
  return songs;
}

int AnalyzeBatch::run(const std::vector<BatchSong>& songs, const Options& options, std::ostream& out,
                      std::ostream& err) {
  ProgressDisplay progress(err, options.showProgress);
  Tally tally;
  tally.left = static_cast<int>(songs.size());
  // No more processes than songs, so that the shares below go to the songs there are.
  const std::size_t slots = std::max<std::size_t>(1, std::min(static_cast<std::size_t>(std::max(1, options.jobs)),
                                                             songs.size()));
  std::vector<std::optional<Running>> running(slots);
  const auto busy = [&] {
    return static_cast<int>(std::count_if(running.begin(), running.end(), [](const auto& r) { return r.has_value(); }));
  };
  // A message takes the status line's place, which comes back after it.
  const auto report = [&](std::ostream& to, const std::string& text) {
    progress.clear();
    writeLines(to, text);
  };
  const auto fail = [&](const std::string& file, const std::string& reason) {
    ++tally.failed;
    report(err, "beatclimb: " + displayText(file) + ": " + displayText(reason));
  };

  // Each child's share of the processors. A decode and an analysis use
  // every processor they are told they may; side by side, eight children
  // each running a thread per processor only take turns (and their worker
  // pools spin while they wait), so each is told of its share instead. Not
  // tied to particular processors: the system moves them to what is free.
  const auto jobs = static_cast<unsigned>(slots);
  const unsigned perChild = std::max(1u, (options.processors + jobs - 1) / jobs);
  const std::string share = std::string(platform::kProcessorsVariable) + "=" + std::to_string(perChild);

  std::size_t next = 0;
  for (;;) {
    // Fill the free slots, in input order.
    for (std::optional<Running>& slot : running) {
      while (!slot && next < songs.size()) {
        const BatchSong& song = songs[next++];
        --tally.left;
        if (song.fromFolder && FileHandler::isLevelUsable(song.file)) {
          ++tally.skipped;
          report(out, JsonObjectWriter()
                          .string("song", FileHandler::songKey(song.file))
                          .string("file", song.file)
                          .boolean("skipped", true)
                          .str());
          continue;
        }
        std::vector<std::string> args = {"analyze", "--data", options.dataDir};
        if (options.verbose) args.push_back("--verbose");
        args.push_back("--");
        args.push_back(song.file);
        std::string error;
        std::optional<platform::ChildProcess> child =
            platform::ChildProcess::start(options.executable, args, error, false, {share});
        if (!child) {
          fail(song.file, error);
          continue;
        }
        slot = Running{std::move(*child), song.file};
      }
    }
    const int active = busy();
    if (active == 0) break;
    progress.showLine(tally.line(active));

    std::vector<platform::ChildProcess*> children;
    for (std::optional<Running>& slot : running) children.push_back(slot ? &slot->child : nullptr);
    const std::size_t ended = platform::ChildProcess::waitAny(children);
    if (ended >= running.size()) break;  // cannot happen while one is running
    Running finished = std::move(*running[ended]);
    running[ended].reset();

    const platform::ChildExit& exit = finished.child.exitStatus();
    const std::string output = finished.child.output();
    const std::string errors = finished.child.errors();
    report(out, output);
    report(err, errors);
    if (exit.succeeded() && !output.empty()) {
      ++tally.done;
    } else if (exit.exited && exit.code == 1 && !errors.empty()) {
      ++tally.failed;  // the child has said why
    } else {
      fail(finished.file, exit.succeeded() ? std::string("the analysis ended without a result") : endedBadly(exit));
    }
  }

  progress.clear();
  std::ostringstream summary;
  summary << "beatclimb: analyze: " << songs.size() << (songs.size() == 1 ? " song: " : " songs: ") << tally.done
          << " done, " << tally.failed << " failed, " << tally.skipped << " skipped (cached)\n";
  err << summary.str() << std::flush;
  return tally.failed == 0 ? 0 : 1;
}

}  // namespace beatclimb
