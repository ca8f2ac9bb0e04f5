#pragma once

namespace platform {

// How long this process has been running, from the moment the system
// started it (before the dynamic loader and every static initialiser), so
// that a start-up time measured with it is the one a player waits through.
class ProcessClock {
 public:
  // Seconds since the process started; with no way to ask the system, since
  // the first call.
  static double secondsSinceStart();
};

}  // namespace platform
