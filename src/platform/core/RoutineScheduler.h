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
// routine pass of frame k + 1, and at most once per frame.
//
// Chained timed waits: a routine resumes from waitSeconds in the first frame
// at or after the moment the wait was due, so it is late by up to a frame. If
// its next waitSeconds counted from that late moment, every wait of a chain
// would be rounded up to whole frames: 250 waits of 0.02 s at 60 frames a
// second (a 5 s countdown) would take 250 frames, 8.3 s. So when a routine
// goes straight from one timed wait into the next, the next one counts from
// the moment the previous one was due, as long as it resumed less than one
// frame (the frame it resumed in) late: that is always so when nothing but
// the clock held it back. Later than that, which only happens to a wait
// shorter than a frame (the one-frame rule held it back), it counts from now:
// the debt is dropped rather than paid back with a run of early wake-ups, so
// a chain of 0.001 s waits takes one frame each and a 1 s wait after it still
// lasts 1 s.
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
  void setNow(double now);
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    const RoutineOwner* owner = nullptr;
    std::uint64_t eligibleFrame = 0;
    double resumeAt = 0;
    double chainFrom = 0;  // when the timed wait it resumed from was due
    bool chained = false;  // that wait ended less than a frame late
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
  void startFrameAt(double now);

  std::uint64_t frame_ = 0;
  double now_ = 0;
  double frameStart_ = 0;    // now_ when the current frame began
  double frameSeconds_ = 0;  // length of the current frame
  int depth_ = 0;  // > 0 while resuming; entries are only erased at depth 0
};

}  // namespace platform
