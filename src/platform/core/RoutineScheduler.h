#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

using RoutineId = std::uint64_t;  // 0 is never handed out

class RoutineOwner;

// Runs frame-stepped routines. The frame loop calls step() once per frame,
// after the per-frame callbacks; routines resume in the order they were started.
//
// Frame rule: a routine that suspends during frame k (in a callback, in the
// routine pass of frame k, or after it) resumes at the earliest in the
// routine pass of frame k + 1.
//
// Two ways to drive it: a frame loop calls beginFrame() when a frame starts
// and resumeDue() once inside it, so routines started after the routine pass
// (a scene built at the end of the frame) still resume in the next frame; a
// plain loop (the command line, tests) calls step(), which resumes and then
// ends the frame.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // The scheduler of the game loop (and of the command line, which steps it
  // as fast as it can).
  static RoutineScheduler& main();

  // Runs the routine at once up to its first suspension. Returns 0 when it
  // finished without suspending. owner may be null (the routine then lives
  // until it ends or is stopped).
  RoutineId start(Routine routine, const RoutineOwner* owner = nullptr);

  // Ends the routine silently; a routine may stop itself.
  void stop(RoutineId id);
  void stopAllOf(const RoutineOwner* owner);
  void stopAll();
  bool isRunning(RoutineId id) const;
  std::size_t running() const;

  // Sets the clock that waitSeconds measures against, resumes every routine
  // whose wait is over, and ends the frame. Returns how many it resumed, so a
  // loop with nothing else to do can tell when to sleep instead of spin.
  std::size_t step(double now);
  // Starts a frame at the given clock time.
  void beginFrame(double now);
  // Resumes every routine whose wait is over, within the current frame;
  // returns how many.
  std::size_t resumeDue();
  void setNow(double now) { now_ = now; }
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    const RoutineOwner* owner = nullptr;
    std::uint64_t eligibleFrame = 0;
    double resumeAt = 0;
    bool resuming = false;
    bool stopped = false;
  };

  // Resumes one entry (by index) and settles its new wait; false when it ended.
  bool resume(std::size_t index);
  void settleWait(Entry& e);
  void finish(Entry& e);
  void compact();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  std::uint64_t frame_ = 0;
  double now_ = 0;
  int depth_ = 0;  // > 0 while resuming; entries are only erased at depth 0
};

}  // namespace platform
