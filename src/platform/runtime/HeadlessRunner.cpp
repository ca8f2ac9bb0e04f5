/*
 * Wires an engine to a clock of fixed frame length and to its own routine scheduler, then steps it
 * by frame count or by elapsed time.
 */
#include "platform/runtime/HeadlessRunner.h"

namespace platform {

HeadlessRunner::HeadlessRunner(double frameSeconds) {
  auto clock = std::make_unique<SimulatedClock>(frameSeconds);
  // Taken before std::move below empties the local pointer.
  clock_ = clock.get();
  engine_ = std::make_unique<Engine>(EngineDef{std::move(clock), &routines_});
}

void HeadlessRunner::registerScene(int index, SceneManager::Builder build) {
  engine_->scenes().registerScene(index, std::move(build));
}

bool HeadlessRunner::loadScene(int index) { return engine_->scenes().loadSceneNow(index); }

void HeadlessRunner::run(int frames) {
  for (int i = 0; i < frames; ++i) engine_->step();
}

void HeadlessRunner::runFor(double seconds) {
  // Both sides are rounded to whole nanoseconds, so a floating-point residue cannot cost an extra
  // frame.
  const std::int64_t end = Time::toNanos(engine_->time().frameTime() + seconds);
  // A zero-length frame would never get there.
  if (clock_->frameLength() <= 0) return;
  while (Time::toNanos(engine_->time().frameTime()) < end) engine_->step();
}

}  // namespace platform
