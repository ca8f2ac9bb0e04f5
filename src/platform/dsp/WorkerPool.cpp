#include "platform/dsp/WorkerPool.h"

#include <cassert>
#include <chrono>
#include <system_error>

#include "platform/core/SystemInfo.h"

namespace platform {
namespace {

// Longer than the gap between two framing steps (the beat detector's share
// of a step and the frame's other routines, a few tenths of a millisecond),
// short enough that the spinning is lost in the noise once a burst is over.
constexpr std::chrono::microseconds kSpin{500};

void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Waits until value differs from old, spinning first; returns the new value.
template <class T>
T awaitChange(const std::atomic<T>& value, T old) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  for (unsigned n = 1;; ++n) {
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
    relax();
    if (n % 64 != 0) continue;
    if (std::chrono::steady_clock::now() > until) break;
    // A thread of the pool may be waiting for this processor (more threads
    // than processors, or other work on the machine): let it have it.
    std::this_thread::yield();
  }
  for (;;) {
    value.wait(old, std::memory_order_acquire);
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
  }
}

}  // namespace

unsigned WorkerPool::usableProcessors() { return platform::usableProcessors(); }

WorkerPool::WorkerPool(unsigned participants) {
  assert(participants >= 1);
  threads_.reserve(participants > 0 ? participants - 1 : 0);
  for (unsigned index = 1; index < participants; ++index) {
    try {
      threads_.emplace_back([this, index] { serve(index); });
    } catch (const std::system_error&) {
      break;  // out of threads: the ones started share the work
    }
  }
}

WorkerPool::~WorkerPool() {
  stopping_.store(true, std::memory_order_relaxed);
  round_.fetch_add(1, std::memory_order_release);
  round_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::keep(std::exception_ptr error) {
  const std::lock_guard lock(errorMutex_);
  if (!error_) error_ = std::move(error);
}

void WorkerPool::serve(unsigned index) {
  std::uint64_t seen = 0;
  for (;;) {
    seen = awaitChange(round_, seen);
    if (stopping_.load(std::memory_order_relaxed)) return;
    try {
      (*task_)(index);
    } catch (...) {
      keep(std::current_exception());
    }
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
  }
}

void WorkerPool::run(const std::function<void(unsigned)>& task) {
  const auto workers = static_cast<unsigned>(threads_.size());
  if (workers > 0) {
    task_ = &task;
    error_ = nullptr;
    pending_.store(workers, std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
  }
  std::exception_ptr error;
  try {
    task(0);
  } catch (...) {
    error = std::current_exception();
  }
  for (unsigned left = pending_.load(std::memory_order_acquire); left != 0;) left = awaitChange(pending_, left);
  if (!error) error = error_;
  if (error) std::rethrow_exception(error);
}

}  // namespace platform
