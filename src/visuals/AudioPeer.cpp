#include "visuals/AudioPeer.h"

namespace beatclimb {

void AudioPeer::onMusicLoad() {
  // not built yet
}

void AudioPeer::GetSpectrumAudioSource() {
  // not built yet
}

int AudioPeer::GetIndexFromTime(float /*currentTime*/) const {
  // not built yet
  return 0;
}

void AudioPeer::MakeFrequencyBands(std::span<const float> /*spectrum*/) {
  // not built yet
}

void AudioPeer::BandBuffer() {
  // not built yet
}

void AudioPeer::start() {
  // not built yet
}

void AudioPeer::fixedUpdate() {
  // not built yet
}

void AudioPeer::onDestroy() {
  // not built yet
}

}  // namespace beatclimb
