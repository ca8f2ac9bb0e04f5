#pragma once

#include <memory>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/Level.h"
#include "levelgen/LevelGen.h"
#include "platform/audio/AudioSource.h"

namespace beatclimb {

// The loading screen's generation of a fresh level, shared with the headless
// song preparation so that both make the same level from the same song.
class LevelSetup {
 public:
  // Fills the new level from the beat records of the song in source and runs
  // the generator's four passes. Returns the generator, whose launch groups,
  // levitation stretches and frame rate stay readable afterwards.
  static std::unique_ptr<LevelGen> setLevel(Level& level, const std::vector<SpectralFluxInfo>& samples,
                                            const platform::AudioSource& source);

  // The seed the game has always used: (records already in the level) / (clip
  // seconds), truncated. The level is always new at this point, so it is 0.
  static int seedFor(const Level& level, float clipSeconds);
};

}  // namespace beatclimb
