#pragma once

namespace platform {

// How a rewarded video ended: it could not be played, the viewer skipped it,
// or it was watched to the end (the only outcome that earns the reward).
enum class ShowResult { Failed, Skipped, Finished };

}  // namespace platform
