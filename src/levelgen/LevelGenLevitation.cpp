// smoothLevitation: the quiet-second candidates of generateObstacles become
// per-frame levitation flags, in three steps whose order matters: keep the
// long stretches, drop those that touch a dense second, then bridge the short
// gaps between the survivors.
//
// A candidate that closed its last second on the multiple-of-S test ends on a
// frame whose index / S names the following second, so the density scan looks
// one second past the stretch; at the song's end that second does not exist
// and the scan stops at the last sub-level.

#include <algorithm>
#include <cstdio>
#include <string>

#include "levelgen/LevelGen.h"
#include "levelgen/Truncate.h"
#include "platform/core/Log.h"

namespace beatclimb {
namespace {

constexpr float kDenseSecond = 2.0f;  // density above which a second is too busy to float through

// Seven significant digits, the way the game's runtime prints a float.
std::string formatFloat(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

}  // namespace

void LevelGen::setLevitationFlags(int from, int to, bool value) {
  const int last = static_cast<int>(level.spectralFluxSamples.size()) - 1;
  for (int f = std::max(from, 0); f <= std::min(to, last); ++f) {
    level.spectralFluxSamples[static_cast<std::size_t>(f)].isLevitationTime = value;
  }
}

void LevelGen::smoothLevitation() {
  const float connect = levitationConnectLength;
  const int s = samplesPerSecond;
  // Candidates only exist once the song was cut into seconds.
  if (s <= 0) return;
  const float fs = static_cast<float>(s);

  if (!levitationTime.empty()) {
    const float minFrames = minLevitationLength * fs;
    std::vector<LevitationSpan> kept;
    int n = 0;
    for (auto it = levitationTime.rbegin(); it != levitationTime.rend(); ++it) {
      if (it->y - it->x >= minFrames) {
        setLevitationFlags(truncateToInt(it->x), truncateToInt(it->y), true);
        ++n;
        platform::Log::write("Levitation event (" + std::to_string(n) + "): " + formatFloat(it->x / fs) + " - " +
                             formatFloat(it->y / fs));
        kept.push_back(*it);
      }
    }
    levitationTime.assign(kept.rbegin(), kept.rend());
    platform::Log::write(std::to_string(levitationTime.size()));
  }

  const int lastSubLevel = static_cast<int>(level.subLevels.size()) - 1;
  for (int k = static_cast<int>(levitationTime.size()) - 1; k >= 0; --k) {
    const LevitationSpan span = levitationTime[static_cast<std::size_t>(k)];
    const int first = truncateToInt(span.x) / s;
    const int last = std::min(truncateToInt(span.y) / s, lastSubLevel);
    for (int sub = first; sub <= last; ++sub) {
      if (level.subLevels[static_cast<std::size_t>(sub)].density > kDenseSecond) {
        setLevitationFlags(truncateToInt(span.x), truncateToInt(span.y), false);
        levitationTime.erase(levitationTime.begin() + k);
        break;
      }
    }
  }

  if (levitationTime.size() >= 2) {
    const float bridge = static_cast<float>(truncateToInt(connect * fs));
    for (std::size_t k = 0; k + 1 < levitationTime.size(); ++k) {
      const LevitationSpan& a = levitationTime[k];
      const LevitationSpan& b = levitationTime[k + 1];
      if (b.x - a.y <= bridge) setLevitationFlags(truncateToInt(a.y), truncateToInt(b.x), true);
    }
  }
}

}  // namespace beatclimb
