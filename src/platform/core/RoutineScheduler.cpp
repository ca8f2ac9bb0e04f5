/*
 * Keeps started routines in a vector in start order and resumes those whose wait is over. Both
 * start() and resumeDue() go through resume(), which runs a coroutine to its next suspension, then
 * either destroys it or has settleWait() turn the wait left in its promise into an eligible frame
 * and a due time. Stopping destroys a suspended coroutine at once, but one that is running is only
 * marked and resume() destroys it afterwards. Emptied entries stay in place until depth_ is back
 * at 0, so indices held by outer calls remain valid.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineScheduler& RoutineScheduler::main() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineId RoutineScheduler::start(Routine routine, const RoutineOwner* owner) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const RoutineId id = nextId_++;
  entries_.push_back(Entry{.id = id, .handle = h, .owner = owner});
  const bool alive = resume(entries_.size() - 1);
  if (depth_ == 0) compact();
  return alive ? id : 0;
}

bool RoutineScheduler::resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].resuming = true;
  ++depth_;
  h.resume();
  --depth_;
  // entries_ may have grown (and moved) while the routine ran.
  Entry& e = entries_[index];
  e.resuming = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::error(std::string("routine: ended by an uncaught exception: ") + ex.what());
    } catch (...) {
      Log::error("routine: ended by an uncaught exception");
    }
    e.stopped = true;
  }
  if (e.stopped || h.done()) {
    finish(e);
    return false;
  }
  settleWait(e);
  return true;
}

void RoutineScheduler::settleWait(Entry& e) {
  Routine::promise_type& p = e.handle.promise();
  // A suspension that set no new wait keeps the previous frame and due time.
  if (!p.waitIsNew) return;
  p.waitIsNew = false;
  e.eligibleFrame = frame_ + 1;
  const bool seconds = p.wait.kind == Routine::Wait::Kind::Seconds;
  // With 60 frames a second, a 0.02 s wait due at 0.02 resumes at 0.033, less than a frame late,
  // so a following 0.02 s wait is due at 0.04, not 0.053.
  const double from = seconds && e.chained ? e.chainFrom : now_;
  e.resumeAt = seconds ? from + p.wait.seconds : now_;
  // Any other wait in between breaks the chain, and the next timed wait counts from now_.
  e.chained = false;
}

void RoutineScheduler::finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
}

void RoutineScheduler::stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id != id || !e.handle) continue;
    e.stopped = true;
    // A routine that stops itself is destroyed once it suspends.
    if (!e.resuming) finish(e);
    break;
  }
  if (depth_ == 0) compact();
}

// A null owner matches the routines started without one.
void RoutineScheduler::stopAllOf(const RoutineOwner* owner) {
  for (Entry& e : entries_) {
    if (e.owner != owner || !e.handle) continue;
    e.stopped = true;
    if (!e.resuming) finish(e);
  }
  if (depth_ == 0) compact();
}

void RoutineScheduler::stopAll() {
  for (Entry& e : entries_) {
    e.stopped = true;
    if (!e.resuming) finish(e);
  }
  if (depth_ == 0) compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && e.handle && !e.stopped; });
}

std::size_t RoutineScheduler::running() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return e.handle && !e.stopped; }));
}

// The zero frame length keeps a clock jump from counting as a long frame, which would let very
// late waits chain.
void RoutineScheduler::setNow(double now) {
  now_ = now;
  frameStart_ = now;
  frameSeconds_ = 0;
}

void RoutineScheduler::startFrameAt(double now) {
  frameSeconds_ = now > frameStart_ ? now - frameStart_ : 0;
  frameStart_ = now;
  now_ = now;
}

std::size_t RoutineScheduler::step(double now) {
  startFrameAt(now);
  const std::size_t resumed = resumeDue();
  // Counted after the pass: a routine started in frame 0 before the first step is eligible from
  // frame 1, so the second step resumes it.
  ++frame_;
  return resumed;
}

void RoutineScheduler::beginFrame(double now) {
  ++frame_;
  startFrameAt(now);
}

std::size_t RoutineScheduler::resumeDue() {
  // Routines started during this pass already ran their first part.
  std::size_t resumed = 0;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.stopped || e.eligibleFrame > frame_) continue;
    const Routine::Wait& w = e.handle.promise().wait;
    if (w.kind == Routine::Wait::Kind::Seconds && now_ < e.resumeAt) continue;
    if (w.kind == Routine::Wait::Kind::Until && w.until && !w.until()) continue;
    // Recorded before resume(), because settleWait() reads both when the routine suspends again.
    if (w.kind == Routine::Wait::Kind::Seconds) {
      e.chained = now_ - e.resumeAt < frameSeconds_;
      e.chainFrom = e.resumeAt;
    }
    resume(i);
    ++resumed;
  }
  if (depth_ == 0) compact();
  return resumed;
}

void RoutineScheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace platform
