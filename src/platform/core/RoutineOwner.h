#pragma once

#include "platform/core/RoutineScheduler.h"

namespace platform {

// Base of anything that runs routines: its routines end silently when it is
// destroyed. World objects and the command line's drivers both derive from it.
class RoutineOwner {
 public:
  explicit RoutineOwner(RoutineScheduler& scheduler = RoutineScheduler::main()) : scheduler_(&scheduler) {}
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;
  virtual ~RoutineOwner() { scheduler_->stopAllOf(this); }

  RoutineId startRoutine(Routine routine) { return scheduler_->start(std::move(routine), this); }
  void stopRoutine(RoutineId id) { scheduler_->stop(id); }
  void stopAllRoutines() { scheduler_->stopAllOf(this); }
  RoutineScheduler& scheduler() const { return *scheduler_; }

 private:
  RoutineScheduler* scheduler_;
};

}  // namespace platform
