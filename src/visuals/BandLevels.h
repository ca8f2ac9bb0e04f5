#pragma once

#include <array>

#include "pipeline/References.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {

// The band levels as the visuals read them: those of the music player's
// band object, or silence while there is none (a scene shown on its own, or
// the references not resolved yet), so that a missing music player leaves
// the bars short and the stars still instead of stopping the scene.
struct BandLevels {
  std::array<float, AudioPeer::size> bufferBand{};
  float AVG = 0;

  static BandLevels ofPeer() {
    BandLevels levels;
    if (const AudioPeer* peer = References::peer.get()) {
      levels.bufferBand = peer->bufferBand;
      levels.AVG = peer->AVG;
    }
    return levels;
  }

  float operator[](int band) const { return bufferBand[static_cast<std::size_t>(band)]; }
};

}  // namespace beatclimb
