// generateLaunchPads: each launch group becomes a chain of pads, one per
// beat, that climbs the placed obstacles. A pad is placed relative to the
// previous pad of the chain and to the next placed obstacle above it, and
// obstacles a pad needs are made harmless.
//
// The chain can climb past the last placed obstacle of the last sub-level;
// there is nothing left to aim at, so the group ends at that beat.

#include <string>

#include "levelgen/LevelGen.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace beatclimb {
namespace {

constexpr float kMinHangBelow = 2.0f;  // units a pad after an obstacle pad hangs below the next obstacle
constexpr float kMaxHangBelow = 3.0f;
constexpr float kClearance = 1.0f;  // units kept between a pad and the pad or obstacle it is measured from

}  // namespace

void LevelGen::placeFirstPad(LaunchPad& pad, const Obstacle& next) {
  pad.id = 0;
  pad.side = platform::Random::range(0, 2) == 1;
  pad.y = platform::Random::range(0.0f, next.y * 0.5f);
  pad.xOffset = 1;
}

void LevelGen::placeFollowingPad(LaunchPad& pad, const LaunchPad& last, Obstacle& next) {
  if (last.isOnObstacle) {
    pad.y = next.y - platform::Random::range(kMinHangBelow, kMaxHangBelow);
    pad.xOffset = 1;
    pad.side = !last.side;
    return;
  }
  if (last.side == next.side) {
    const float r = platform::Random::range(last.y, next.y);
    if (r < last.y + kClearance) {
      pad.y = last.y + kClearance;
      pad.side = !last.side;
      pad.obstacle_id = next.id;
    } else if (r > next.y - kClearance) {
      platform::Log::write("BOT");
      pad.y = next.y - kClearance;
      next.deadly = false;  // the player is flung up into it
      if (next.size >= 2) {
        pad.xOffset = static_cast<float>(platform::Random::range(2, next.size));
        pad.side = next.side;
      } else {
        pad.xOffset = 1;
        pad.side = !next.side;
      }
      pad.obstacle_id = next.id;
    } else {
      pad.y = r;
      pad.xOffset = 1;
      pad.side = !last.side;
    }
    return;
  }
  // Opposite walls: the pad stands just beyond the obstacle's tip.
  next.deadly = false;
  pad.y = next.y;
  pad.xOffset = static_cast<float>(next.size + 1);
  pad.isOnObstacle = true;
  pad.side = next.side;
  pad.obstacle_id = next.id;
}

void LevelGen::generateLaunchPads() {
  platform::Log::write("LAUNCH " + std::to_string(launchTimes.size()));
  const int s0 = samplesPerSecond;
  if (s0 <= 0) return;  // groups only exist once the song was cut into seconds
  const float fs = static_cast<float>(s0);

  for (std::size_t g = 0; g < launchTimes.size(); ++g) {
    const std::vector<int>& beats = launchTimes[g];
    const int m = static_cast<int>(beats.size());
    platform::Log::write("LCH " + std::to_string(m));
    if (m == 0) continue;
    int s = beats[0] / s0;

    for (int j = 0; j < m; ++j) {
      LaunchPad pad;
      pad.group_id = static_cast<int>(g);
      const std::optional<LaunchPad> last = getLastLaunchpad(s, pad.group_id);
      const float h = last ? last->y : 0.0f;
      Obstacle* next = getNextObstacle(s, h);
      if (!next && !isLastSubLevel(s)) {
        ++s;
        next = getNextObstacle(s, 0.0f);
      }
      // Nothing placed above the chain any more (or a group that starts past
      // the level): the group ends here.
      if (!next) break;
      SubLevel& sub = level.subLevels[static_cast<std::size_t>(s)];
      pad.subLevel_id = s;
      if (j < m - 1) {
        const int framesToNext = beats[static_cast<std::size_t>(j) + 1] - beats[static_cast<std::size_t>(j)];
        pad.jumpTime = static_cast<float>(framesToNext) / fs;
      }

      if (j == 0) {
        // When the previous group's last pad already lies in this second, the
        // chain continues from it instead of starting a second pad there.
        if (!last || last->subLevel_id != s) {
          placeFirstPad(pad, *next);
          sub.loadablePads.push_back(pad);
        }
        continue;
      }

      if (!last) break;  // unreachable: beat 0 left a pad at or below s
      placeFollowingPad(pad, *last, *next);
      pad.id = j;
      sub.loadablePads.push_back(pad);
      if (j == m - 1 && !isLastSubLevel(s)) {
        // The chain's last pad flings the player into the next second: no death
        // cubes may wait there.
        for (Obstacle& o : level.subLevels[static_cast<std::size_t>(s) + 1].loadableObstacles) o.deadly = false;
      }
    }
  }
}

}  // namespace beatclimb
