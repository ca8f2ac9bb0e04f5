#include "storage/ProfileWriteBehind.h"

#include <mutex>
#include <thread>
#include <utility>

namespace beatclimb {
namespace {

struct State {
  std::mutex mutex;
  std::optional<UserData> profile;  // set while a write is under way
  std::thread::id writer;           // the worker's, while it runs
  std::jthread worker;              // joined by wait(), or at the latest when the process ends
};

State& state() {
  static State s;
  return s;
}

bool onWorker(State& s) {
  const std::lock_guard lock(s.mutex);
  return s.writer == std::this_thread::get_id();
}

}  // namespace

void ProfileWriteBehind::start(UserData profile, std::function<void()> write) {
  wait();
  State& s = state();
  {
    const std::lock_guard lock(s.mutex);
    s.profile = std::move(profile);
  }
  s.worker = std::jthread([&s, write = std::move(write)] {
    {
      const std::lock_guard lock(s.mutex);
      s.writer = std::this_thread::get_id();
    }
    write();
    const std::lock_guard lock(s.mutex);
    // From here on readers go to the file, which the write has finished.
    s.profile.reset();
    s.writer = {};
  });
}

std::optional<UserData> ProfileWriteBehind::pending() {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  if (s.writer == std::this_thread::get_id()) return std::nullopt;
  return s.profile;
}

void ProfileWriteBehind::wait() {
  State& s = state();
  if (onWorker(s)) return;
  if (s.worker.joinable()) s.worker.join();
}

}  // namespace beatclimb
