#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A fixed set of threads that run one task at a time, together with the
// caller: run(task) calls task(0) on the calling thread and task(1) ..
// task(size() - 1) on the pool's threads, and returns when all have returned.
//
// Meant for many short runs in a row (a millisecond of work each, as in the
// steps of a routine): waking a sleeping thread can take a good part of that
// on a virtual machine, so a thread that finished a run, and the caller
// waiting for the others, spin for a short while before they go to sleep.
// Between bursts the threads sleep and cost nothing.
//
// run() is called from one thread at a time. An exception from any of the
// calls is rethrown by run() once all have finished.
class WorkerPool {
 public:
  // The processors this process may run on: a taskset or a container's CPU
  // limit can leave fewer than the machine has, and more threads than those
  // only take turns. At least 1.
  static unsigned usableProcessors();

  // participants counts the caller; at least 1. Fewer threads are started
  // when the system refuses more.
  explicit WorkerPool(unsigned participants);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned size() const { return static_cast<unsigned>(threads_.size()) + 1; }
  void run(const std::function<void(unsigned)>& task);

 private:
  void serve(unsigned index);
  void keep(std::exception_ptr error);

  const std::function<void(unsigned)>* task_ = nullptr;  // published by the release of round_
  std::atomic<std::uint64_t> round_{0};  // bumped by every run and by the destructor
  std::atomic<unsigned> pending_{0};     // pool threads still in the current run
  std::atomic<bool> stopping_{false};
  std::mutex errorMutex_;
  std::exception_ptr error_;
  std::vector<std::thread> threads_;
};

}  // namespace platform
