#include "platform/sound/NullAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

NullAudioOutput::NullAudioOutput(int sampleRate)
    : mixer_(sampleRate > 0 ? sampleRate : kDefaultSampleRate), block_(kBlockFrames * AudioMixer::kChannels) {}

void NullAudioOutput::advance(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  pendingFrames_ += seconds * static_cast<double>(mixer_.sampleRate());
  // Frame lengths like 1/60 s are not exact in binary: 735 frames can come
  // out as 734.9999999, and a clip would then end one frame after its length
  // has been stepped. A millionth of a frame is far below any real clock.
  const double whole = std::floor(pendingFrames_ + 1e-6);
  pendingFrames_ -= whole;
  auto frames = static_cast<std::size_t>(whole);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kBlockFrames);
    mixer_.mix(std::span<float>(block_).first(n * AudioMixer::kChannels));
    frames -= n;
  }
}

}  // namespace platform
