#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/PadDirection.h"
#include "levelgen/SubLevel.h"
#include "platform/core/Routine.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "world/Pool.h"

namespace beatclimb {

class DeathCubeManipulator;
class Level;
class LevelMenuHandler;
class PlayerController;

// Streams the song's level into the game world while the music plays. It
// never creates objects during play: at start it fills one pool per kind of
// piece from its template, and every placement takes the oldest copy of a
// pool, moves it into place and puts it back at the end, so the oldest
// pieces are reused silently. It places the two walls and the first second
// of the level at start and starts the music; afterwards, whenever the
// character comes within 30 units of the top of what is built, it builds the
// second of the level found 3 s ahead of the music above the last one, one
// piece per frame. It also advances the music clock every fixed step.
class LevelBuilder : public platform::Behaviour {
 public:
  static constexpr float kBuildAheadDistance = 30;  // world units below the top that start the next build
  static constexpr float kBuildAheadTime = 3;       // seconds of music ahead of the clock

  // Scene data.
  float levelOffset = 0;  // added to the height of obstacles, death cubes and pads
  float wallOffset = 4;   // distance of each wall from the middle; the pieces line up only at 4
  platform::Handle<PlayerController> player;
  platform::Handle<LevelMenuHandler> menu;
  platform::ObjectRef levelParent;  // parent of every pooled piece
  std::vector<Pool> pools;

  // Run state.
  platform::Handle<Level> level;  // found on the music player object at creation
  std::map<std::string, std::deque<platform::ObjectRef>> poolDictionary;
  bool canBuild = true;  // false while a sub-level is being built
  float lastObstacleH = 0;
  bool lastSide = false;
  std::optional<SubLevel> lastSub;  // a copy of the sub-level built last; none before the first build
  platform::ObjectRef lastPlacedLaunchPad;
  std::deque<platform::Handle<DeathCubeManipulator>> deathCubeScript;  // in the death-cube pool's order

  void createObjectPool();
  void buildLevelStart();
  // Builds the sub-level at song time currentTime with its base at world
  // height `height`, its first placed obstacle on side SIDE (true: right).
  platform::Routine buildSubLevel(float currentTime, float height, bool SIDE);
  void PlaceObstacle(int length, bool side, float height, bool isDeadly);
  void PlaceWall(bool side, float height, float scale);
  // Returns the placed pad; targeter is the pad placed before it (or none).
  platform::ObjectRef PlaceLaunchPad(float xOffset, float height, bool side, PadDirection direction, int id,
                                     platform::ObjectRef targeter, float jumpTime);

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

}  // namespace beatclimb
