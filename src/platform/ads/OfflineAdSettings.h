#pragma once

#include <string>
#include <vector>

namespace platform {

enum class OfflineAdMode {
  Serve,       // ready after the delay; videos play to the end unless skipped
  NeverReady,  // isReady stays false (a device without ad fill)
  AlwaysFail,  // ready, but every show reports Failed at once
};

// How the offline ad stand-in behaves. Times are on the engine's clock, so a
// simulated clock makes every outcome exact and repeatable.
struct OfflineAdSettings {
  double readyDelaySeconds = 0.5;  // from initialise to the first ready: a network would take about that
  double videoSeconds = 5;         // the card's length when not skipped
  OfflineAdMode mode = OfflineAdMode::Serve;
  // The placements served and announced as ready; empty serves any
  // placement (and announces none, as there is no name to announce).
  std::vector<std::string> placements;
};

}  // namespace platform
