/*
 * Computes the sample records from loop indices and literals alone, so repeated calls return equal
 * values and no call depends on another. The level is built from the inside out: frames,
 * obstacles, scores and pads are finished first and then copied into the list that holds them, so
 * a field has to be set before its push_back. The spectrum is one rising ramp closed by an empty
 * frame.
 */
#include "storage/support/SampleRecords.h"

#include <algorithm>
#include <limits>

namespace testing_support {

using namespace beatclimb;

LevelData SampleRecords::level() {
  LevelData d;
  d.easteregg = "\xC3\xBCnicode egg \xE2\x99\xAA";  // "ünicode egg ♪"
  d.levelSize = 1234;
  d.maxCollectableGems = 17;
  for (int i = 0; i < 40; ++i) {
    SpectralFluxInfo f(i * 0.125f);
    for (int b = 0; b < SpectralFluxInfo::kBands; ++b) {
      f.spectralFlux[b] = i + b * 0.5f;
      f.threshold[b] = b * 0.25f;
      f.prunedSpectralFlux[b] = i + b * 0.25f;
      // Peaks lie three bands apart and start one band lower in the next frame: from b = 2 for i =
      // 1, from b = 1 for i = 2.
      f.isPeak[b] = (i + b) % 3 == 0;
    }
    f.isLevitationTime = i % 5 == 0;
    d.spectralFluxSamples.push_back(f);
  }
  for (int s = 0; s < 5; ++s) {
    SubLevel sub(1 + s * 0.5f);
    sub.lowestPoint = static_cast<float>(s);
    sub.highestPoint = s + 0.75f;
    if (s == 4) {  // a sub-level with nothing placed keeps the extremes
      sub.lowestPoint = std::numeric_limits<float>::max();
      sub.highestPoint = -std::numeric_limits<float>::max();
    }
    sub.amountToDelete = s % 2;
    sub.lastSide = s == 3;
    for (int o = 0; o <= s; ++o) {
      Obstacle ob(o * 1.5f, 1 + o % 3, sub.density);
      ob.side = o % 2 == 1;
      ob.build = o != 1;
      ob.deadly = o == 2;
      ob.subLevel_ID = s;
      ob.id = o;
      sub.loadableObstacles.push_back(ob);
    }
    // Sub-level 0 gets neither scores nor pads, so empty lists occur too.
    for (int k = 0; k < s; ++k) sub.loadableScores.emplace_back(1 + k * 0.5f, k + 0.25f, k % 2 == 0, k == 1);
    for (int p = 0; p < s; ++p) {
      // The direction wraps at 5: the four pads of s = 4 get 4, 0, 1, 2.
      LaunchPad pad(static_cast<float>(p), s + p * 0.5f, static_cast<PadDirection>((s + p) % 5), p, 0);
      pad.side = p % 2 == 1;
      pad.isOnObstacle = p % 2 == 0;
      pad.group_id = s;
      pad.subLevel_id = s;
      // p stays below s, so this is p itself, the id of an obstacle added above.
      pad.obstacle_id = p % (s + 1);
      pad.jumpTime = p * 0.125f;
      sub.loadablePads.push_back(pad);
    }
    d.subLevels.push_back(sub);
  }
  return d;
}

SpectrumList SampleRecords::spectrum() {
  SpectrumList frames;
  for (int f = 0; f < 6; ++f) {
    std::vector<float> frame(kSpectrumBins);
    // Steps of 1/512 that run on from one frame into the next.
    for (int k = 0; k < kSpectrumBins; ++k) frame[k] = (f * kSpectrumBins + k) * 0.001953125f;
    frames.push_back(frame);
  }
  frames.push_back({});  // an empty frame
  return frames;
}

UserData SampleRecords::profile() {
  UserData u(200, 100);
  u.energy = 20;
  u.lastEnergyTime = -8246483322398880675LL;  // bit 63 set: a stored local date
  u.residualEnergyTime = 2147483647;
  u.themeColor_1 = {0.25f, 0.5f, 1.0f, 1.0f};
  u.themeColor_2 = {1.0f, 0.375f, 0.5f, 1.0f};
  u.themeColor_1_fade = {0.125f, 0.125f, 0.375f, 1.0f};
  u.themeColor_2_fade = {0.5f, 0.0f, 0.25f, 0.75f};
  u.themesUnlocked = std::vector<bool>{true, false, false, true, false, false};
  u.themeSelected = 3;
  u.charStylesUnlocked = std::vector<bool>{true, true, false};
  u.charStyleSelected = 1;
  return u;
}

UserData SampleRecords::newProfile() { return UserData(25, 0); }

}  // namespace testing_support
