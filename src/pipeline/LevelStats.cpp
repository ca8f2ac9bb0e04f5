/*
 * Tallies a level in two independent passes, one over its sub-levels and one over its beat
 * records, without changing it.
 */
#include "pipeline/LevelStats.h"

namespace beatclimb {

LevelStats LevelStats::of(const Level& level) {
  LevelStats s;
  s.frames = static_cast<int>(level.spectralFluxSamples.size());
  s.subLevels = static_cast<int>(level.subLevels.size());
  for (const SubLevel& sub : level.subLevels) {
    for (const Obstacle& o : sub.loadableObstacles) {
      // Skipping here, ahead of both counters, keeps deadly from exceeding obstacles.
      if (!o.build) continue;
      ++s.obstacles;
      if (o.deadly) ++s.deadly;
    }
    s.pads += static_cast<int>(sub.loadablePads.size());
    s.gems += static_cast<int>(sub.loadableScores.size());
    for (const ScoreObject& gem : sub.loadableScores) {
      if (gem.vip) ++s.noteGems;
    }
  }
  for (const SpectralFluxInfo& frame : level.spectralFluxSamples) {
    if (frame.isLevitationTime) ++s.levitationFrames;
    // Bands count separately: a frame peaking in two bands adds one to each, so the peaks can sum
    // to more than frames.
    for (int band = 0; band < SpectralFluxInfo::kBands; ++band) {
      if (frame.isPeak[static_cast<std::size_t>(band)]) ++s.peaks[static_cast<std::size_t>(band)];
    }
  }
  return s;
}

}  // namespace beatclimb
